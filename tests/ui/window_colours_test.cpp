// The window's colours in the desktop's palette: exactly the designed ones in a light palette,
// text that reads (contrast at least 4.5 : 1) in dark and high-contrast ones, the results'
// cyan, the foot label, the error box and the tooltips included, and field borders that show
// (3 : 1) in every palette and style.
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <memory>

#include "tests/ui/colour_schemes.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/readable_colours.h"

namespace hopvale::test {
namespace {

const QColor kCyan(0, 255, 255);
const QColor kBlack(0, 0, 0);

// qt6ct's "darker" scheme, as Debian ships it; Windows' "High Contrast Black" and "High
// Contrast White"; and a careless theme whose tooltip and field texts vanish on their grounds.
const Scheme kSchemes[] = {
    {"Qt6ctDarker", kQt6ctDarker},
    {"HighContrastBlack", kHighContrastBlack},
    {"HighContrastWhite",
     "#000000, #ffffff, #ffffff, #ffffff, #808080, #808080, #000000, #000000, #000000, #ffffff, "
     "#ffffff, #000000, #37006e, #ffffff, #00009f, #00009f, #ffffff, #ffffff, #ffffff, #000000, "
     "#000000"},
    {"CarelessTheme",
     "#e0e0e0, #303030, #505050, #404040, #101010, #202020, #f0f0f0, #ffffff, #d0d0d0, #f8f8f8, "
     "#282828, #000000, #308cc6, #ffffff, #0000ff, #ff00ff, #f0f0f0, #000000, #ffffdc, #ffffff, "
     "#808080"},
};

// Sets the application's palette for one test and gives the former one back after it.
class PaletteScope {
 public:
  explicit PaletteScope(const QPalette& palette) { QApplication::setPalette(palette); }
  ~PaletteScope() { QApplication::setPalette(saved_); }

 private:
  const QPalette saved_ = QApplication::palette();
};

// Sets the application's style for one test and gives the classic one back after it, with the
// palette it had.
class StyleScope {
 public:
  explicit StyleScope(const QString& name) { QApplication::setStyle(QStyleFactory::create(name)); }
  ~StyleScope() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(saved_);
  }

 private:
  const QPalette saved_ = QApplication::palette();
};

// How the field's border stands out as shown: the most contrasting pixel of its two outer rings
// against its parent's background.
double ShownBorderContrast(QWidget& field) {
  const QImage picture = field.grab().toImage();
  const QColor background = field.parentWidget()->palette().color(QPalette::Window);
  double highest = 1;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (x >= 2 && y >= 2 && x < picture.width() - 2 && y < picture.height() - 2) continue;
      highest = std::max(highest, ContrastRatio(QColor::fromRgb(picture.pixel(x, y)), background));
    }
  }
  return highest;
}

// The lowest contrast of widget's text role on its background role while the window is shown,
// active or not.
double TextContrast(const QWidget& widget, QPalette::ColorRole text, QPalette::ColorRole ground) {
  double lowest = 21;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    lowest = std::min(lowest, ContrastRatio(widget.palette().color(group, text),
                                            widget.palette().color(group, ground)));
  }
  return lowest;
}

TEST(ContrastRatio, FollowsTheWcagFormula) {
  EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, QColor(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kCyan, kCyan), 1.0);
  EXPECT_NEAR(ContrastRatio(kBlack, kCyan), 16.748, 0.001);
  EXPECT_NEAR(ContrastRatio(QColor(255, 255, 255), kCyan), 1.254, 0.001);
  EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), QColor(255, 255, 255)), 4.478, 0.001);
}

TEST(ReadableOn, TakesTheFirstColourThatReadsElseBlackOrWhite) {
  const QColor white(255, 255, 255), navy(0, 0, 128), grey(0x77, 0x77, 0x77);
  EXPECT_EQ(ReadableOn(kCyan, navy, kBlack), navy);
  EXPECT_EQ(ReadableOn(kCyan, white, navy), navy);
  EXPECT_EQ(ReadableOn(white, grey, grey), kBlack);  // 4.48 : 1 is not enough
  EXPECT_EQ(ReadableOn(QColor(20, 20, 20), kBlack, navy), white);
}

TEST(WithReadableText, LeavesALightPaletteAsItIs) {
  for (const QString& style : {QStringLiteral("Windows"), QStringLiteral("Fusion")}) {
    const std::unique_ptr<QStyle> made(QStyleFactory::create(style));
    const QPalette light = made->standardPalette();
    EXPECT_EQ(WithReadableText(light), light) << style.toStdString();
  }
  EXPECT_EQ(WithReadableText(SchemePalette(kSchemes[2].colours)),
            SchemePalette(kSchemes[2].colours));
}

TEST_F(WindowTest, DefaultPaletteShowsTheDesignedColours) {
  const QPalette app = QApplication::palette();
  EXPECT_EQ(WithReadableText(app), app);
  for (const ResultControl& control : kResultControls) {
    const TCustomEdit* result = Field(control.name);
    EXPECT_EQ(result->palette().color(QPalette::Base), kCyan) << control.name;
    EXPECT_EQ(result->palette().color(QPalette::Text), app.color(QPalette::WindowText))
        << control.name;
  }
  for (const InputControl& control : kInputControls) {
    EXPECT_EQ(Field(control.name)->palette().color(QPalette::Base), app.color(QPalette::Base));
    EXPECT_EQ(Field(control.name)->palette().color(QPalette::Text), app.color(QPalette::Text));
  }
  EXPECT_EQ(form->findChild<QLabel*>("Label35")->palette().color(QPalette::WindowText), kBlack);
  EXPECT_EQ(form->palette().color(QPalette::Window), app.color(QPalette::Window));
  // The classic frames show as they are: no field needs an outline of its own.
  for (TCustomEdit* field : form->findChildren<TCustomEdit*>()) {
    EXPECT_FALSE(field->Outline(QPalette::Active).isValid()) << field->objectName().toStdString();
    EXPECT_FALSE(field->Outline(QPalette::Inactive).isValid());
    EXPECT_GE(ShownBorderContrast(*field), kVisibleBorderContrast);
  }
}

class WindowInScheme : public WindowTest, public testing::WithParamInterface<Scheme> {};

TEST_P(WindowInScheme, EveryTextReadsOnWhatIsBehindIt) {
  PaletteScope scheme(SchemePalette(GetParam().colours));
  QApplication::processEvents();
  for (const ResultControl& control : kResultControls) {
    const TCustomEdit* result = Field(control.name);
    EXPECT_EQ(result->palette().color(QPalette::Base), kCyan) << control.name;
    EXPECT_GE(TextContrast(*result, QPalette::Text, QPalette::Base), kReadableContrast)
        << control.name;
  }
  for (const InputControl& control : kInputControls) {
    EXPECT_GE(TextContrast(*Field(control.name), QPalette::Text, QPalette::Base), kReadableContrast)
        << control.name;
  }
  // Labels and group box captions are drawn on their parent's colour.
  const auto* foot = form->findChild<QLabel*>("Label35");
  EXPECT_EQ(foot->palette().color(QPalette::Window),
            foot->parentWidget()->palette().color(QPalette::Window));
  for (const QWidget* text : form->findChildren<QWidget*>()) {
    if (!qobject_cast<const QLabel*>(text) && !text->inherits("QGroupBox")) continue;
    EXPECT_GE(TextContrast(*text, QPalette::WindowText, QPalette::Window), kReadableContrast)
        << text->objectName().toStdString();
  }

  // A result's tooltip holds its whole text.
  TCustomEdit* strike = Field("EditStrikeTemp");
  QToolTip::showText(strike->mapToGlobal(QPoint(4, 4)), strike->Text(), strike);
  const QWidget* tip = nullptr;
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    if (top->inherits("QTipLabel") && top->isVisible()) tip = top;
  }
  ASSERT_NE(tip, nullptr);
  EXPECT_GE(TextContrast(*tip, tip->foregroundRole(), tip->backgroundRole()), kReadableContrast);
  QToolTip::hideText();

  BoxWatcher boxes(form);
  Retype("MaskEditThickness", "0");
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_GE(boxes.Seen().front().textContrast, kReadableContrast);
}

// Black high contrast with Fusion drew the input borders black on black: every field's border
// shows, in both styles, in every scheme.
TEST_P(WindowInScheme, EveryFieldsBorderShowsInEveryStyle) {
  for (const char* style : {"Windows", "Fusion"}) {
    StyleScope styled(QString::fromLatin1(style));
    PaletteScope scheme(SchemePalette(GetParam().colours));
    QApplication::processEvents();
    for (TCustomEdit* field : form->findChildren<TCustomEdit*>()) {
      EXPECT_GE(ShownBorderContrast(*field), kVisibleBorderContrast)
          << style << " " << field->objectName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, WindowInScheme, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<Scheme>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hopvale::test
