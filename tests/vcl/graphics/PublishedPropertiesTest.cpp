// Fonts, colours and pictures as a stored form holds them.
#include <gtest/gtest.h>

#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormWriter.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Picture.h"

namespace vcl::test {

// A component with a font, a colour and a picture, as a control has them.
class TPictureHolder : public TComponent {
    VCL_CLASS(TPictureHolder, TComponent)
public:
    explicit TPictureHolder(TComponent* AOwner) : TComponent(AOwner) {}
    TFont* Font() const { return FFont.get(); }
    TPicture* Picture() const { return FPicture.get(); }
    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }

private:
    // The holder owns both objects from construction on, so the getters return a usable pointer
    // for as long as the holder lives.
    std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
    std::unique_ptr<TPicture> FPicture = std::make_unique<TPicture>();
    TColor FColor = clBtnFace;
};

VCL_PUBLISH(TPictureHolder) {
    // The default must equal the initial value of FColor. A colour left out of the text because it
    // is the default comes back only if a new holder starts with it.
    P.Property("Color", TypeInfoColor(), &TPictureHolder::Color, &TPictureHolder::SetColor)
        .Default(clBtnFace);
    // Font and Picture have no setter: reading fills the objects the holder already owns, through
    // dotted names such as Font.Color.
    P.Property("Font", &TPictureHolder::Font);
    P.Property("Picture", &TPictureHolder::Picture);
}

namespace {

TEST(PublishedProperties, a_font_is_stored_by_colour_name_height_name_and_style) {
    TPictureHolder h(nullptr);
    h.SetName("Holder1");
    h.SetColor(clYellow);
    h.Font()->SetColor(clWindowText);
    h.Font()->SetStyle({fsBold});
    // The size reaches the text only as a height. The numbers fit 96 pixels an inch: 8 * 96 / 72 =
    // 10.67, rounded to 11 and stored as -11.
    h.Font()->SetSize(8);
    std::string text = WriteComponentText(&h);
    EXPECT_NE(text.find("Color = clYellow"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Color = clWindowText"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Height = -11"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Name = 'System'"), std::string::npos) << text;
    EXPECT_NE(text.find("Font.Style = [fsBold]"), std::string::npos) << text;
    EXPECT_EQ(text.find("Font.Size"), std::string::npos) << "Size is never stored";
    EXPECT_EQ(text.find("Font.Pitch"), std::string::npos) << "the default pitch is not stored";
}

TEST(PublishedProperties, a_form_reads_fonts_colours_and_pictures_back) {
    TPictureHolder h(nullptr);
    h.SetName("Holder1");
    h.Font()->SetName("MS Sans Serif");
    h.Font()->SetHeight(-13);
    h.Font()->SetStyle({fsItalic, fsUnderline});
    h.Font()->SetPitch(fpFixed);
    h.SetColor(0x123456);
    TBitmap* b = h.Picture()->Bitmap();
    b->SetSize(3, 2);
    // The one red pixel sits in the last column and row, so a picture read back flipped or shifted
    // would differ.
    b->Canvas()->SetPixels(2, 1, clRed);
    std::string text = WriteComponentText(&h);
    EXPECT_NE(text.find("Picture.Data = {"), std::string::npos) << text;

    TPictureHolder back(nullptr);
    ReadComponentText(text, &back);
    EXPECT_EQ(back.Color(), 0x123456);
    EXPECT_EQ(back.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(back.Font()->Height(), -13);
    EXPECT_EQ(back.Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(back.Font()->Pitch(), fpFixed);
    // Graphic() is checked before Bitmap() is called, because Bitmap() already gave the first
    // holder a bitmap without any being loaded, and so would not prove that one was read.
    ASSERT_NE(back.Picture()->Graphic(), nullptr);
    EXPECT_EQ(back.Picture()->Bitmap()->Image().Pixels, b->Image().Pixels);
}

TEST(PublishedProperties, colour_names_read_either_spelling_and_bad_picture_data_fails) {
    TPictureHolder h(nullptr);
    // The name is in lower case on purpose. A plain number works too: TColor keeps red in its low
    // byte, so 255 is clRed.
    ReadComponentText("object Holder1: TPictureHolder\n  Color = clbtnshadow\n  Font.Color = 255\nend\n", &h);
    EXPECT_EQ(h.Color(), clBtnShadow);
    EXPECT_EQ(h.Font()->Color(), clRed);
    EXPECT_ANY_THROW(ReadComponentText(
        "object Holder1: TPictureHolder\n  Picture.Data = {07544269746D6170FF000000}\nend\n", &h));
    EXPECT_ANY_THROW(
        ReadComponentText("object Holder1: TPictureHolder\n  Color = clNoSuchColour\nend\n", &h));
}

TEST(ColorIdents, name_every_colour_and_write_the_first_of_two_names) {
    const TIdentMap& m = ColorIdents();
    EXPECT_EQ(m.IdentToInt("clBtnHighlight"), clBtnHighlight);
    // clLtGray and clSilver share one value. Reading accepts both, while writing has to settle on
    // clSilver.
    EXPECT_EQ(m.IdentToInt("clLtGray"), clSilver);
    EXPECT_EQ(m.IntToIdent(clSilver), "clSilver");
    EXPECT_EQ(m.IntToIdent(clActiveCaption), "clActiveCaption");
    for (int i = 0; i < SysColorCount; ++i) EXPECT_TRUE(m.IntToIdent(SysColor(i)).has_value()) << i;
}

TEST(Font, size_and_height_are_two_views_of_one_value) {
    TFont f;
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Size(), 10);
    f.SetSize(8);
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetHeight(16);  // a cell height: the size counts it the same way
    // The sign flips between the two views: 16 * 72 / 96 = 12, so a positive height reads as size
    // -12.
    EXPECT_EQ(f.Size(), -12);
    TFont g;
    g.Assign(&f);
    EXPECT_EQ(g.Height(), 16);
}

}  // namespace
}  // namespace vcl::test
