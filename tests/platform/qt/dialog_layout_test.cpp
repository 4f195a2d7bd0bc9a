/*
 * Checks the path from a dialog's resource script to its pixels on screen. A template is found by
 * its id, its font gives the base units, and those turn the template's dialog units into pixel
 * rectangles and a client size. The tests take these steps one by one, with fixed base units for
 * the arithmetic, so that only the last test depends on the fonts installed.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <array>

#include "platform/qt/dialog_template.h"
#include "platform/qt/dialog_units.h"
#include "resources/resource.h"

namespace orx {
namespace {

TEST(DialogTemplates, AreReadFromTheResourceScript) {
  const DialogTemplate* main = FindDialogTemplate(IDD_ORXPREREQUISITCHECKAPP_DIALOG);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->caption, u"ORX Prerequisite CheckApp");
  EXPECT_EQ(main->font_points, 8);
  EXPECT_EQ(main->font_face, u"MS Shell Dlg");
  EXPECT_EQ(main->rect.width, 396);
  EXPECT_EQ(main->rect.height, 300);
  EXPECT_TRUE(main->always_on_top);
  EXPECT_TRUE(main->client_edge);
  EXPECT_TRUE(main->minimize_box);
  ASSERT_EQ(main->controls.size(), 8U);
  const DialogControl* details = main->Control(IDC_DETAILS_TEXT);
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->kind, DialogControlKind::kLeftText);
  EXPECT_EQ(
      (std::array{details->rect.x, details->rect.y, details->rect.width, details->rect.height}),
      (std::array{21, 71, 354, 161}));
  EXPECT_EQ(main->Control(IDC_PROGRESS)->kind, DialogControlKind::kProgressBar);
  EXPECT_EQ(main->Control(IDC_STOP)->text, u"S&top");

  const DialogTemplate* about = FindDialogTemplate(IDD_ABOUTBOX);
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->caption, u"About ORXPrerequisitCheckApp");
  EXPECT_FALSE(about->always_on_top);
  ASSERT_EQ(about->controls.size(), 3U);
  EXPECT_EQ(about->controls[0].kind, DialogControlKind::kIcon);
  EXPECT_EQ(about->controls[2].kind, DialogControlKind::kDefaultPushButton);
  // 1 is IDOK, the id Windows gives a dialog's OK button.
  EXPECT_EQ(about->controls[2].id, 1);
  // An unknown id gives null, so callers must check before using the result.
  EXPECT_EQ(FindDialogTemplate(999), nullptr);
}

// A unit is a quarter of the base width and an eighth of the base height. Both edges are rounded
// and the size is their difference: in the second case the top is 51 * 1.625 = 82.875, so 83, and
// the bottom 63 * 1.625 = 102.375, so 102, giving a height of 19. Rounding 12 * 1.625 = 19.5 by
// itself would give 20.
TEST(DialogUnits, ConvertEachEdgeAsTheDialogManagerDoes) {
  struct Case {
    DialogUnitRect units;
    DialogBaseUnits base;
    QRect pixels;
  };
  const Case cases[] = {
      // The Windows dialog font's base units: 1.5 pixels across, 1.625 down per unit.
      {{172, 277, 52, 16}, {6, 13}, QRect(258, 450, 78, 26)},
      {{21, 51, 354, 12}, {6, 13}, QRect(32, 83, 531, 19)},  // 31.5 and 82.875 round up
      {{20, 257, 354, 6}, {6, 13}, QRect(30, 418, 531, 9)},
      // A wider font widens the layout and keeps its proportions.
      {{344, 277, 50, 16}, {7, 14}, QRect(602, 485, 88, 28)},
      {{0, 0, 0, 0}, {7, 14}, QRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToPixels(c.units, c.base), c.pixels) << c.units.x << "," << c.units.y;
  }
  // 396 * 1.5 = 594, and 300 * 1.625 = 487.5 rounds up to 488.
  EXPECT_EQ(ClientSize(*FindDialogTemplate(IDD_ORXPREREQUISITCHECKAPP_DIALOG), {6, 13}),
            QSize(594, 488));
}

TEST(DialogUnits, BaseUnitsComeFromTheFontsLetters) {
  QFont font = DialogFont(*FindDialogTemplate(IDD_ORXPREREQUISITCHECKAPP_DIALOG), 96.0);
  EXPECT_EQ(font.pixelSize(), 11);  // 8 points at 96 dots per inch, in whole pixels
  const DialogBaseUnits base = BaseUnitsOf(font);
  const QFontMetrics metrics(font);
  EXPECT_EQ(base.y, metrics.height());
  const double average = metrics.horizontalAdvance(QStringLiteral(
                             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                         52.0;
  // Half a pixel of tolerance leaves room for rounding the average width to a whole number.
  EXPECT_NEAR(base.x, average, 0.5);
}

}  // namespace
}  // namespace orx
