// The frame under faults: the error box's text cannot be scrambled by what the brewer typed, a
// field refuses (visibly) a text too long to be stored, and a failed store at the end is told
// the way the end came.
#include <QClipboard>
#include <QGuiApplication>
#include <filesystem>
#include <sstream>

#include "registry/reg_file_format.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/error_box.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale::test {
namespace {

TEST(ErrorBoxText, QuotedTextIsIsolatedAndControlsShow) {
  const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
  const struct {
    const char* message;
    QString shown;
  } kRows[] = {
      {"Floating point division by zero", "Floating point division by zero."},
      {"'abc' is not a valid floating point value",
       "'" + fsi + "abc" + pdi + "' is not a valid floating point value."},
      // Right-to-left override: shown, and kept inside the isolate in any case.
      {"'1\u202E2' is not a valid floating point value",
       "'" + fsi + "1<U+202E>2" + pdi + "' is not a valid floating point value."},
      {"'a\u2028b\u2029c\nd\te\x7f' is not",
       "'" + fsi + "a<U+2028>b<U+2029>c<U+000A>d<U+0009>e<U+007F>" + pdi + "' is not."},
      // Quotes inside the text: the isolate runs from the first to the last.
      {"'it's' is not", "'" + fsi + "it's" + pdi + "' is not."},
      // Hebrew letters and an emoji with a joiner are text, not controls.
      {"'\u05D0\u05D1 \U0001F468\u200D\U0001F373' is not",
       "'" + fsi + QString::fromUtf8("\u05D0\u05D1 \U0001F468\u200D\U0001F373") + pdi +
           "' is not."},
      {"a lone ' quote", "a lone ' quote."},
  };
  for (const auto& row : kRows) EXPECT_EQ(ErrorBoxText(row.message), row.shown) << row.message;
}

class FieldCapTest : public WindowTest {};

TEST_F(FieldCapTest, AnEditBeyondTheCapIsRefusedVisiblyAndUndone) {
  const QString e(QChar(0xE9));  // two bytes in the store
  const struct {
    const char* name;
    QString before;  // the field's text, the caret at its end
    QString pasted;
    bool taken;
  } kRows[] = {
      {"paste at the cap", "", QString(kMaxFieldBytes, '1'), true},
      {"paste one over", "", QString(kMaxFieldBytes + 1, '1'), false},
      {"two-byte letters at the cap", "", e.repeated(kMaxFieldBytes / 2), true},
      {"two-byte letters one byte over", "1", e.repeated(kMaxFieldBytes / 2), false},
      {"one key at a full field", QString(kMaxFieldBytes, '1'), "2", false},
      {"ten megabytes", "", QString(10 * 1000 * 1000, '1'), false},
  };
  TCustomEdit* field = Field("MaskEditGrainBill");
  for (const auto& row : kRows) {
    BoxWatcher boxes;
    try {
      field->SetText(row.before.isEmpty() ? QStringLiteral("22.0") : row.before);
    } catch (const Exception&) {
      // A text this long is no number; the calculation's failure is not what is tested here.
    }
    field->setFocus(Qt::TabFocusReason);
    if (row.before.isEmpty()) QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (!row.before.isEmpty()) QTest::keyClick(field, Qt::Key_End);
    const QString was = field->Text();
    QGuiApplication::clipboard()->setText(row.pasted);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(30);
    bool refused = false;
    for (const SeenBox& box : boxes.Seen()) {
      refused = refused || box.text == QString::fromLatin1(kFieldTooLongMessage) + '.';
    }
    if (row.taken) {
      EXPECT_FALSE(refused) << row.name;
      EXPECT_EQ(field->Text().size(), (row.before.isEmpty() ? 0 : was.size()) + row.pasted.size())
          << row.name;
    } else {
      EXPECT_TRUE(refused) << row.name;
      EXPECT_TRUE(field->Text() == was) << row.name << ": the field changed";
    }
  }
}

TEST_F(FieldCapTest, AnAssignmentBeyondTheCapFailsAndChangesNothing) {
  TCustomEdit* field = Field("MaskEditBatchSize");
  EXPECT_THROW(field->SetText(QString(kMaxFieldBytes + 1, '1')), Exception);
  EXPECT_EQ(field->Text(), "10.0");
  // A stored value at its own limit fits a field.
  static_assert(kMaxFieldBytes == static_cast<qsizetype>(kMaxRegValueBytes));
}

// A store whose lock cannot be taken: a folder stands in the lock file's place.
class FailedStoreTest : public ::testing::Test {
 protected:
  PrivateStore store;
};

TEST_F(FailedStoreTest, AtTheEndTheFailureIsToldAsTheEndCame) {
  for (const ProgramEnd end : {ProgramEnd::kClosed, ProgramEnd::kStopped}) {
    store.Write("REGEDIT4\n\n");
    const std::filesystem::path lock = store.File().string() + ".lock";
    std::filesystem::create_directory(lock);
    TWaterUsageForm* form = CreateMainWindow();
    form->MaskEditBatchSize->SetText(QStringLiteral("12"));
    BoxWatcher boxes;
    EXPECT_FALSE(DestroyMainWindow(form, end));
    const std::string told =
        "Failed to save the settings in '" + lock.string() + "': Is a directory.";
    if (end == ProgramEnd::kClosed) {
      ASSERT_EQ(boxes.Seen().size(), 1u);
      EXPECT_EQ(boxes.Seen().front().text.toStdString(), told);
    } else {
      EXPECT_TRUE(boxes.Seen().empty()) << "no one is there to see a box";
    }
    EXPECT_EQ(store.Read(), "REGEDIT4\n\n");
    std::filesystem::remove(lock);
  }
}

TEST_F(FailedStoreTest, AnUnreadableFileKeptAsideIsToldOnceAndTheInputsStored) {
  const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n";
  for (const ProgramEnd end : {ProgramEnd::kClosed, ProgramEnd::kStopped}) {
    store.Write(damaged);
    testing::internal::CaptureStderr();
    std::vector<SeenBox> seen;
    for (const char* batch : {"12", "13"}) {
      TWaterUsageForm* form = CreateMainWindow();
      form->MaskEditBatchSize->SetText(QString::fromLatin1(batch));
      BoxWatcher boxes;
      EXPECT_TRUE(DestroyMainWindow(form, end)) << "the inputs are stored";
      const std::vector<SeenBox> now = boxes.Seen();
      seen.insert(seen.end(), now.begin(), now.end());
      SetDefaultRegistryBackend(nullptr);  // the next run's store
    }
    // Only the program's own lines: Qt's platform plugin may write there too.
    std::istringstream captured(testing::internal::GetCapturedStderr());
    std::string written;
    for (std::string line; std::getline(captured, line);) {
      if (line.starts_with("hopvale: ")) written += line + '\n';
    }
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(store.Folder())) {
      if (entry.path().string().find(".corrupt-") != std::string::npos) aside.push_back(entry);
    }
    ASSERT_EQ(aside.size(), 1u);
    const std::string told = "The settings file '" + store.File().string() +
                             "' could not be read (damaged or not a settings file); it was kept "
                             "as '" +
                             aside[0].string() + "'.";
    if (end == ProgramEnd::kClosed) {
      ASSERT_EQ(seen.size(), 1u) << "told once";
      EXPECT_EQ(seen.front().text.toStdString(), told);
      EXPECT_EQ(written, "");
    } else {
      EXPECT_TRUE(seen.empty()) << "no one is there to see a box";
      EXPECT_EQ(written, "hopvale: " + told + "\n") << "told once";
    }
    EXPECT_NE(store.Read().value_or("").find("\"Batch Size\"=\"13\""), std::string::npos);
    std::filesystem::remove(aside[0]);
  }
}

}  // namespace
}  // namespace hopvale::test
