// A chart in a companion window, beside the figures it draws: coloured from the window's palette
// (again at every change of palette), named for a screen reader, with the figures it draws in
// words as its accessible description, so that what the chart shows is never the eye's alone.
// Its series take new figures only where the chart can be seen: a chart scrolled out of view
// (or in a window not shown) takes them when it is next painted, so that a key in the main window
// does not pay for laying out bars no one sees. The description is always the latest.
#pragma once

#include <QChartView>
#include <QString>
#include <string>
#include <vector>

class QEvent;
class QGroupBox;

namespace hopvale {

class CompanionChart : public QChartView {
  Q_OBJECT

 public:
  // A chart of count series (their colours in order), named name for the eye (its title is the
  // box around it) and for a screen reader, called objectName in the window. Never fails.
  CompanionChart(const QString& objectName, const QString& name, std::size_t count,
                 QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The description the figures give, one a line; set only when it changed. Never fails.
  void Describe(const std::vector<std::string>& lines);

  // Whether figures wait for the chart to be seen.
  bool Waiting() const { return waiting_; }

 protected:
  // Puts the latest figures into the series: now where the chart is seen, else at its next
  // paint. Never fails.
  void Update();
  // What Update runs: the figures into the series, the scales to fit.
  virtual void Apply() = 0;
  bool viewportEvent(QEvent* event) override;
  // Colours the chart from the palette; the window calls it once its series and axes are there.
  void Recolour();
  void changeEvent(QEvent* event) override;

 private:
  std::size_t count_;
  bool waiting_ = false;
};

// chart in a box of its own, titled title, for a window's page. Never fails.
QGroupBox* ChartBox(const QString& title, CompanionChart* chart, QWidget* page);

}  // namespace hopvale
