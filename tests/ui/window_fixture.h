// The real main window, built and shown as the program does, for driving with key events.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTest>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "calc/water_fields.h"
#include "registry/reg_file_format.h"
#include "tests/ui/box_watcher.h"
#include "tests/ui/private_store.h"
#include "ui/app_frame.h"
#include "ui/water_usage.h"
#include "ui/window_fields.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace hopvale::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // A box at start would wait for a click forever: answer it, and fail the test instead.
      BoxWatcher boxes;
      form = CreateMainWindow();
      ASSERT_TRUE(boxes.Seen().empty()) << boxes.Seen().front().text.toStdString();
    }
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // The outer size is set once the frame is known, just after the window first became active.
    for (int wait = 0; wait < 100 && form->frameGeometry().size() != QSize(483, 473); ++wait) {
      QTest::qWait(5);
    }
  }
  void TearDown() override {
    if (form) DestroyMainWindow(form);
  }

  TCustomEdit* Field(std::string_view name) const {
    return form->findChild<TCustomEdit*>(QString::fromUtf8(name.data(), name.size()));
  }

  // Every result's text, by control name.
  std::map<std::string, QString> Results() const {
    std::map<std::string, QString> texts;
    for (const ResultControl& control : kResultControls) {
      texts[std::string(control.name)] = Field(control.name)->Text();
    }
    return texts;
  }

  // Replaces the whole text of an input the way a user does: select all, then type.
  void Retype(std::string_view name, const QString& text) {
    TCustomEdit* field = Field(name);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QTest::keyClicks(field, text);
    }
  }

  // The string value name under key below Software\Vantrel\Hopvale, or nullopt.
  std::optional<std::string> Stored(const std::string& key, const std::string& name) const {
    const std::optional<RegDocument> doc = store.Parse();
    if (!doc) return std::nullopt;
    const RegKeyNode* node =
        doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale", key});
    const RegistryValue* value = node ? node->Value(name) : nullptr;
    if (!value) return std::nullopt;
    return value->data;
  }

  PrivateStore store;
  TWaterUsageForm* form = nullptr;
};

}  // namespace hopvale::test
