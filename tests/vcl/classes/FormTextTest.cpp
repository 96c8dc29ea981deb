#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"

namespace testclasses {
namespace {

class FormTextTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
};

const char* const kFullForm = R"(object Form1: TTestForm
  Left = 143
  object Panel1: TTestPanel
    Left = 4
    object Gauge1: TTestGauge
      Max = 100
      Min = -20
      Color = tcRed
      Position = -7
      Visible = False
      Shape = tsTriangle
      Size = 16
      Caption = 'It''s a gauge'#13#10'two lines'
      Font.Color = 16384
      Font.Height = -11
      Font.Name = 'Mono'
      Font.Style = [tfBold, tfUnderline]
      ParentFont = False
      Items.Strings = (
        'Standard'
        'Stretched Bitmap')
      Picture.Data = {
        5001020304FF}
      Link = Gauge2
      Percent = 0
      OnChange = Gauge1Change
      OnMouseMove = GaugeMouseMove
    end
  end
  object Gauge2: TTestBigGauge
    Color = 7
    Position = 50
    Size = 2
    Link = Form1
    Percent = 50
    OnChange = Gauge2Change
  end
  object Ticker1: TTestTicker
    Interval = 1000
    Left = 111
    Top = 2
  end
end
)";

TEST_F(FormTextTest, full_form_reads_and_writes_back_identically) {
    TTestForm form;
    ReadComponentText(kFullForm, &form);
    EXPECT_EQ(WriteComponentText(&form), kFullForm);
}

}  // namespace
}  // namespace testclasses
