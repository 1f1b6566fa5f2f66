// TForm: a top-level window that owns components, the owner that a settings component needs.
#pragma once

#include <QWidget>

namespace hopvale {

class TForm : public QWidget {
  Q_OBJECT
 public:
  explicit TForm(QWidget* parent = nullptr);
};

}  // namespace hopvale
