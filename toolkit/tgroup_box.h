// TGroupBox and TLabel: a framed box with a caption set into its top edge, and a caption on its
// own. The box can hold the focus chain's place of what it holds; a label never takes the focus.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QString>

#include "toolkit/control.h"

namespace hopvale {

class TGroupBox : public TControl<QGroupBox> {
  Q_OBJECT
  HOPVALE_CONTROL_PROPERTIES
  HOPVALE_TAB_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TGroupBox(QWidget* parent = nullptr) : TControl<QGroupBox>(parent) {}
  QString Caption() const { return title(); }
  void SetCaption(const QString& caption) { setTitle(caption); }
};

class TLabel : public TControl<QLabel> {
  Q_OBJECT
  HOPVALE_CONTROL_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

 public:
  explicit TLabel(QWidget* parent = nullptr) : TControl<QLabel>(parent) {}
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
};

}  // namespace hopvale
