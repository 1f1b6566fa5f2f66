#include "companion/summary_box.h"

#include <QVBoxLayout>

#include "toolkit/utf8.h"

namespace hopvale {

SummaryBox::SummaryBox(const QString& title, const QString& name, QWidget* parent)
    : QGroupBox(title, parent), text_(new QLabel(this)) {
  setObjectName(name + QStringLiteral("Box"));
  text_->setObjectName(name);
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setFocusPolicy(Qt::StrongFocus);
  // Larger than the fields' text: read from across the brew kettle.
  QFont font = text_->font();
  font.setPointSizeF(font.pointSizeF() * 1.15);
  font.setBold(true);
  text_->setFont(font);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
}

void SummaryBox::Show(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown.append(Utf8(line));
  const QString text = shown.join(u'\n');
  // The label's own accessible name is its text: a change is announced as a name change.
  if (text_->text() != text) text_->setText(text);
}

}  // namespace hopvale
