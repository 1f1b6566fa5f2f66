#include "tests/settings/fixtures.h"

namespace hopvale::test {

TFixtureForm::TFixtureForm(const QString& name) {
  setObjectName(name);
  editKegLoss = new TEdit(this);
  editKegLoss->SetName("EditKegLoss");
  editBatch = new TEdit(this);
  editBatch->SetName("MaskEditBatchSize");
  sink = new TKitchenSink(this);
  sink->SetName("Sink");
  panel = new QWidget(this);
  panel->setObjectName("Panel1");
  editInPanel = new TEdit(panel);
  editInPanel->SetName("EditInPanel");
}

}  // namespace hopvale::test
