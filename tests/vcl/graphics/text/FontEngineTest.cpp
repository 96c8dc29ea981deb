/*
 * Follows a font request on its way to drawn glyphs: a face name is mapped to a family, an engine
 * finds and opens a font file for it, and the resulting face gives metrics, advances and glyphs
 * made of horizontal pixel runs. The Font helper asks the process-wide default engine, so tests
 * that use it share that engine's state. Where a test needs a known set of fonts, it copies files
 * the default engine found into a directory under the build tree and starts its own engine on that
 * directory. The expected families and pixel sizes hold only where the DejaVu fonts are installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "vcl/graphics/text/FaceNames.h"
#include "vcl/graphics/text/FontEngine.h"
#include "vcl/graphics/text/FreeTypeLibrary.h"
#include "vcl/graphics/text/SystemFontConfig.h"
#include "vcl/system/Exceptions.h"

using namespace vcl;

namespace {

// Callers may keep a reference to a glyph after the returned pointer is gone, as the bold and
// italic test does. That relies on the default engine still holding the face, so it does not carry
// over to an engine that is itself a temporary.
std::shared_ptr<TFontFace> Font(const std::string& name, int height, bool bold = false, bool italic = false) {
    return TFontEngine::Default().Font(TFontRequest{name, height, bold, italic});
}

// X1 is exclusive, so a run from 2 to 5 adds 3 pixels. The total measures how heavy a glyph is,
// which is how the tests tell bold from regular.
int PixelCount(const TGlyph& glyph) {
    int n = 0;
    for (const TGlyphSpan& s : glyph.Spans) n += s.X1 - s.X0;
    return n;
}

// Rows count downwards from the baseline, so those above it are negative and the smallest Y is the
// top. The start value of 0 means a glyph without spans, or one wholly below the baseline, gives
// 0.
int TopRow(const TGlyph& glyph) {
    int top = 0;
    for (const TGlyphSpan& s : glyph.Spans) top = std::min<int>(top, s.Y);
    return top;
}

// The advance counts as well as the pixels, so two blank glyphs of different widths are not the
// same. Passing both end iterators to std::equal makes span lists of unequal length compare as
// different instead of reading past the shorter one.
bool SameSpans(const TGlyph& a, const TGlyph& b) {
    return a.Advance == b.Advance && std::equal(a.Spans.begin(), a.Spans.end(), b.Spans.begin(), b.Spans.end(),
                                                [](const TGlyphSpan& x, const TGlyphSpan& y) {
                                                    return x.Y == y.Y && x.X0 == y.X0 && x.X1 == y.X1;
                                                });
}

}  // namespace

TEST(FaceNames, class_library_names_map_through_one_table_regardless_of_case) {
    struct Case {
        const char* name;
        const char* family;
        bool bold;
    } cases[] = {
        {"System", "DejaVu Sans Condensed", false},
        {"SYSTEM", "DejaVu Sans Condensed", false},
        {"MS Sans Serif", "DejaVu Sans", false},
        {"ms sans serif", "DejaVu Sans", false},
        {"MS Serif", "DejaVu Serif", false},
        {"Courier New", "DejaVu Sans Mono", false},
        {"", "DejaVu Sans", false},
        {"Some Other Face", "Some Other Face", false},  // left to Fontconfig
    };
    for (const Case& c : cases) {
        // An empty name gets the default sans family, while a name outside the table comes back
        // unchanged.
        TFaceMapping m = MapFaceName(c.name);
        EXPECT_EQ(m.Family, c.family) << c.name;
        EXPECT_EQ(m.Bold, c.bold) << c.name;
    }
}

// The expected numbers are tied together: ascent plus descent is the cell, and the cell less the
// em height is the internal leading. For -13 that is 13 + 3 = 16 and 16 - 13 = 3; for -11 it is 11
// + 2 = 13 and 13 - 11 = 2.
TEST(FontEngine, demo_fonts_have_the_cell_heights_their_forms_were_laid_out_with) {
    struct Case {
        const char* name;
        int height;
        bool bold;
        const char* family;
        int ascent, descent, cell, leading;
    } cases[] = {
        {"System", -13, false, "DejaVu Sans", 13, 3, 16, 3},  // the demo forms' font; TextHeight 16
        {"System", -13, true, "DejaVu Sans", 13, 3, 16, 3},   // the meters' bold System
        {"MS Sans Serif", -11, false, "DejaVu Sans", 11, 2, 13, 2},  // 8 points at 96 pixels per inch
        {"MS Serif", -13, false, "DejaVu Serif", 13, 3, 16, 3},
        {"Courier New", -13, false, "DejaVu Sans Mono", 13, 3, 16, 3},
    };
    for (const Case& c : cases) {
        auto face = Font(c.name, c.height, c.bold);
        const TFontMetrics& m = face->Metrics();
        // This is the family the opened face reports, which for System is plain "DejaVu Sans" even
        // though the name table says "DejaVu Sans Condensed". The condensed width therefore has to
        // be checked through the file name, as the next test does.
        EXPECT_EQ(face->Family(), c.family) << c.name;
        EXPECT_EQ(m.Ascent, c.ascent) << c.name;
        EXPECT_EQ(m.Descent, c.descent) << c.name;
        EXPECT_EQ(m.Height, c.cell) << c.name;
        EXPECT_EQ(m.InternalLeading, c.leading) << c.name;
        // A negative height asks for that many pixels of em height, so -13 must come back as 13.
        EXPECT_EQ(m.EmHeight, -c.height) << c.name;
    }
}

TEST(FontEngine, system_is_the_condensed_face_bold_when_the_style_says_and_styles_pick_real_faces) {
    // File names are compared because they show both the width and the weight of the face that was
    // picked.
    const std::string plain = Font("System", -13)->FileName(), bold = Font("System", -13, true)->FileName();
    EXPECT_NE(plain.find("Condensed"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("Bold"), std::string::npos) << plain;
    EXPECT_NE(bold.find("Condensed-Bold"), std::string::npos) << bold;
    EXPECT_EQ(Font("MS Sans Serif", -11)->FileName().find("Bold"), std::string::npos);
    auto italic = Font("MS Sans Serif", -11, false, true);
    EXPECT_NE(italic->FileName().find("Oblique"), std::string::npos);
    // With an oblique file to hand, the engine must use it as it is; slanting it again in code
    // would tilt the glyphs twice.
    EXPECT_FALSE(italic->SyntheticItalic());
}

TEST(FontEngine, positive_heights_are_cell_heights_and_odd_heights_are_kept_in_range) {
    // A positive height covers ascent and descent together, so the em height has to come out
    // smaller than the 16 asked for.
    auto cell = Font("MS Sans Serif", 16);
    EXPECT_EQ(cell->Metrics().Height, 16);
    EXPECT_EQ(cell->Metrics().Ascent + cell->Metrics().Descent, 16);
    EXPECT_LT(cell->Metrics().EmHeight, 16);

    // Zero selects the default size, a huge negative height is clamped to the maximum, and -1 is
    // still honoured as a one-pixel em.
    EXPECT_EQ(Font("MS Sans Serif", 0)->Metrics().EmHeight, TFontEngine::DefaultEmHeight);
    EXPECT_EQ(Font("MS Sans Serif", -32768)->Metrics().EmHeight, TFontEngine::MaxEmHeight);
    EXPECT_EQ(Font("MS Sans Serif", -1)->Metrics().EmHeight, 1);
}

TEST(FontEngine, unknown_names_get_fontconfigs_best_match) {
    // Which family answers depends on the fonts installed, so the test asks only for a named face
    // that can measure text.
    auto face = Font("No Such Face Anywhere", -13);
    EXPECT_FALSE(face->Family().empty());
    EXPECT_GT(face->TextWidth("abc"), 0);
}

// The comparisons are between shared pointers, so equality means the very same face object and not
// merely one that looks alike. Height and weight are part of what identifies a face; the case of
// the name is not.
TEST(FontEngine, the_same_request_in_any_case_gives_the_same_face) {
    auto a = Font("MS Sans Serif", -11);
    EXPECT_EQ(a, Font("ms sans serif", -11));
    EXPECT_NE(a, Font("MS Sans Serif", -12));
    EXPECT_NE(a, Font("MS Sans Serif", -11, true));
    // Underline and strike-out are drawn lines, not other faces.
    EXPECT_EQ(a, TFontEngine::Default().Font(TFontRequest{"MS Sans Serif", -11, false, false, true, true}));
}

TEST(FontEngine, glyphs_are_rendered_once_and_then_come_from_the_cache) {
    // A fresh engine is needed here: on the default one, other tests could already have rendered
    // these glyphs and the count would not start from zero.
    TFontEngine engine;
    auto face = engine.Font(TFontRequest{"System", -13});
    int first = face->TextWidth("50%");
    std::size_t rendered = face->GlyphsRendered();
    // The three characters of "50%" are all different, so each is rendered once. The longer text
    // below measures six characters and must not raise the count.
    EXPECT_EQ(rendered, 3u);
    EXPECT_EQ(face->TextWidth("50%50%"), 2 * first);
    EXPECT_EQ(face->GlyphsRendered(), rendered);
}

TEST(FontEngine, glyphs_are_aliased_runs_on_the_baseline) {
    auto face = Font("System", -13);
    const TGlyph& l = face->Glyph('l');
    ASSERT_FALSE(l.Spans.empty());
    // 'l' stands on the baseline and reaches up near the ascent.
    int bottom = -100;
    for (const TGlyphSpan& s : l.Spans) bottom = std::max<int>(bottom, s.Y);
    // Row -1 is the last one above the baseline, so a letter without a descender ends there and
    // not on row 0.
    EXPECT_EQ(bottom, -1);
    EXPECT_LE(-TopRow(l), face->Metrics().Ascent);
    // Four rows of slack allow for a letter that stops short of the ascent: with an ascent of 13,
    // the 'l' may be 9 to 13 rows tall.
    EXPECT_GE(-TopRow(l), face->Metrics().Ascent - 4);
    for (const TGlyphSpan& s : l.Spans) EXPECT_LT(s.X0, s.X1);
    // A space has nothing to draw but must still move the pen, so an empty span list is not a sign
    // of failure.
    EXPECT_TRUE(face->Glyph(' ').Spans.empty());
    EXPECT_GT(face->Advance(' '), 0);
}

TEST(FontEngine, bold_and_italic_change_the_glyphs) {
    const TGlyph& regular = Font("MS Sans Serif", -20)->Glyph('l');
    const TGlyph& bold = Font("MS Sans Serif", -20, true)->Glyph('l');
    EXPECT_GT(PixelCount(bold), PixelCount(regular));

    // A slanted 'l' starts further right at its top than at its foot.
    const TGlyph& italic = Font("MS Sans Serif", -20, false, true)->Glyph('l');
    // front() and back() on an empty list are undefined, so the test has to stop here if nothing
    // was drawn. The comparison after it takes the first span as the top row and the last as the
    // foot.
    ASSERT_FALSE(italic.Spans.empty());
    EXPECT_GT(italic.Spans.front().X0, italic.Spans.back().X0);
}

TEST(FontEngine, characters_are_unicode_code_points_and_texts_utf8) {
    auto face = Font("MS Sans Serif", -20);
    // e acute: the e with an accent above it.
    EXPECT_LT(TopRow(face->Glyph(U'\u00E9')), TopRow(face->Glyph('e')));
    EXPECT_EQ(face->Advance(U'\u00E9'), face->Advance('e'));
    // The six bytes hold three characters, of two, one and three bytes. In the malformed text
    // further down, FF and the two bytes of the cut-off sequence E2 82 count separately, which
    // makes three replacement characters after the 'a'.
    EXPECT_EQ(face->TextWidth("\xC3\xA9t\xE2\x82\xAC"),
              face->Advance(U'\u00E9') + face->Advance('t') + face->Advance(U'\u20AC'));
    // Each malformed byte measures as one replacement character.
    EXPECT_EQ(face->TextWidth("a\xFF\xE2\x82"), face->Advance('a') + 3 * face->Advance(U'\uFFFD'));
}

TEST(FontEngine, common_european_characters_have_real_glyphs_in_every_mapped_face_and_style) {
    // No installed font maps a noncharacter: its glyph is the missing box.
    const char32_t missing = U'\U0010FFFF';
    const char32_t characters[] = {U'\u00F6', U'\u00DF', U'\u0153', U'\u0161', U'\u0142', U'\u2013', U'\u2014',
                                   U'\u2018', U'\u201D', U'\u201E', U'\u20AC', U'\u2026', U'\u2713', U'\u2714',
                                   U'\u00A9', U'\uFFFD'};
    for (const char* name : {"System", "MS Sans Serif", "MS Serif", "Courier New", "Fixedsys"})
        for (bool bold : {false, true}) {
            auto face = Font(name, -13, bold);
            // The box is taken afresh for each face because its shape and advance vary with the
            // font. It is a copy, so it does not depend on the glyphs fetched after it.
            const TGlyph box = face->Glyph(missing);
            for (char32_t c : characters) {
                const TGlyph& glyph = face->Glyph(c);
                EXPECT_FALSE(SameSpans(glyph, box)) << name << (bold ? " bold" : "") << " U+" << std::hex
                                                    << std::uint32_t(c);
            }
        }
}

TEST(FontEngine, a_character_the_face_lacks_is_drawn_from_a_font_that_has_it) {
    auto serif = Font("Times New Roman", -20);
    // The test means something only while the serif face itself lacks the character; otherwise
    // nothing would be borrowed and the later checks would prove nothing about the fallback.
    ASSERT_FALSE(serif->HasGlyph(U'\u2713')) << "the serif face has gained a check mark; pick another character";
    EXPECT_FALSE(SameSpans(serif->Glyph(U'\u2713'), serif->Glyph(U'\U0010FFFF')));

    // With only the serif and the sans files to choose from, the check mark
    // is the sans face's, at the same size and in the same style, and the
    // face's own characters stay its own.
    std::filesystem::path dir = std::filesystem::path(GADGET_BINARY_DIR) / "text-serif-and-sans";
    // An existing directory is accepted, and the copies below overwrite older ones, so the test
    // can run again in the same build tree.
    std::filesystem::create_directories(dir);
    // Both weights of both faces are copied so that a bold request can borrow from a bold file.
    for (bool bold : {false, true})
        for (const char* name : {"Times New Roman", "Arial"}) {
            std::filesystem::path file = Font(name, -20, bold)->FileName();
            std::filesystem::copy_file(file, dir / file.filename(), std::filesystem::copy_options::overwrite_existing);
        }
    TFontEngine engine({dir.string()});
    for (bool bold : {false, true}) {
        auto ownSerif = engine.Font(TFontRequest{"Times New Roman", -20, bold});
        auto ownSans = engine.Font(TFontRequest{"Arial", -20, bold});
        // If both names led to one file, the check mark comparison would hold without any
        // borrowing.
        ASSERT_NE(ownSerif->FileName(), ownSans->FileName());
        EXPECT_TRUE(SameSpans(ownSerif->Glyph(U'\u2713'), ownSans->Glyph(U'\u2713'))) << bold;
        EXPECT_FALSE(SameSpans(ownSerif->Glyph('a'), ownSans->Glyph('a'))) << bold;
    }

    // An engine that knows only the serif file has nowhere to look: the
    // check mark is the missing box, and nothing fails.
    std::filesystem::path alone = std::filesystem::path(GADGET_BINARY_DIR) / "text-serif-only";
    std::filesystem::create_directories(alone);
    std::filesystem::path file = serif->FileName();
    std::filesystem::copy_file(file, alone / file.filename(), std::filesystem::copy_options::overwrite_existing);
    TFontEngine lonely({alone.string()});
    auto only = lonely.Font(TFontRequest{"Times New Roman", -20});
    EXPECT_TRUE(SameSpans(only->Glyph(U'\u2713'), only->Glyph(U'\U0010FFFF')));
}

TEST(FontEngine, no_font_at_all_raises_an_error_naming_the_face) {
    std::filesystem::path empty = std::filesystem::path(GADGET_BINARY_DIR) / "text-no-fonts";
    std::filesystem::create_directories(empty);
    // The engine is built outside the try block, so the error has to come from the request for a
    // font and not from starting on a directory without fonts.
    TFontEngine engine({empty.string()});
    try {
        engine.Font(TFontRequest{"MS Sans Serif", -11});
        FAIL() << "a font was loaded from an empty directory";
    } catch (const EOutOfResources& e) {
        // The quotation marks are part of the expected message, and the name is the one requested,
        // not the family it maps to.
        EXPECT_NE(std::string(e.what()).find("\"MS Sans Serif\""), std::string::npos) << e.what();
    }
}

TEST(FontEngine, styles_a_face_lacks_are_synthesised) {
    // An engine that knows only the regular sans face.
    std::filesystem::path dir = std::filesystem::path(GADGET_BINARY_DIR) / "text-regular-only";
    std::filesystem::create_directories(dir);
    std::filesystem::path source = Font("MS Sans Serif", -20)->FileName();
    std::filesystem::copy_file(source, dir / source.filename(), std::filesystem::copy_options::overwrite_existing);
    TFontEngine engine({dir.string()});

    auto regular = engine.Font(TFontRequest{"MS Sans Serif", -20});
    auto bold = engine.Font(TFontRequest{"MS Sans Serif", -20, true});
    auto italic = engine.Font(TFontRequest{"MS Sans Serif", -20, false, true});
    // The bold request falls back to the one file there is; the extra weight must then come from
    // the synthetic flag, and the pixel count shows that it reaches the glyphs.
    EXPECT_EQ(bold->FileName(), regular->FileName());
    EXPECT_TRUE(bold->SyntheticBold());
    EXPECT_TRUE(italic->SyntheticItalic());
    EXPECT_GT(PixelCount(bold->Glyph('l')), PixelCount(regular->Glyph('l')));
    const TGlyph& slanted = italic->Glyph('l');
    ASSERT_FALSE(slanted.Spans.empty());
    EXPECT_GT(slanted.Spans.front().X0, slanted.Spans.back().X0);
}

TEST(FontEngine, an_engine_on_the_set_up_read_ahead_finds_the_faces_and_glyphs_of_one_that_reads_it_itself) {
    // Begun twice, as a program may: the second call finds the read pending.
    BeginReadingSystemFontConfig();
    BeginReadingSystemFontConfig();
    // The order matters: this engine is created and used before the other, so that the pending
    // read goes to it and the second has to do its own.
    TFontEngine ahead;
    TFontEngine itself;
    const TFontRequest requests[] = {
        {"System", -13},          {"System", -13, true},         {"MS Sans Serif", -11},
        {"Arial", -12, true},     {"Courier New", -12, false, true}, {"Times New Roman", 16, true, true},
        {"No Such Face", -12},
    };
    for (const TFontRequest& request : requests) {
        SCOPED_TRACE(request.Name);
        auto a = ahead.Font(request);
        auto b = itself.Font(request);
        EXPECT_EQ(a->FileName(), b->FileName());
        EXPECT_EQ(a->Family(), b->Family());
        EXPECT_EQ(a->SyntheticBold(), b->SyntheticBold());
        EXPECT_EQ(a->SyntheticItalic(), b->SyntheticItalic());
        // The last character is an arrow, so the comparison is not limited to letters.
        for (char32_t c : {U'A', U'g', U'\u00e9', U'\u2192'}) EXPECT_TRUE(SameSpans(a->Glyph(c), b->Glyph(c)));
    }
}

TEST(FontEngine, faces_sharing_one_mapped_file_draw_what_faces_given_the_file_to_themselves_draw) {
    const std::string file = Font("MS Sans Serif", -11)->FileName();
    const std::string boldFile = Font("MS Sans Serif", -11, true)->FileName();
    // The sources below are meant to span two files, which they would not if regular and bold came
    // from the same one.
    ASSERT_NE(file, boldFile);
    // Several sizes and styles of one file, and another file between them,
    // all opened while the others still hold their mappings.
    const TFaceSource sources[] = {
        {file, 0, "shared", -11}, {file, 0, "shared", -13, true, false, true, false}, {boldFile, 0, "shared", -13, true},
        {file, 0, "shared", 16},  {file, 0, "shared", -20, false, true, false, true},
    };
    auto library = std::make_shared<TFreeTypeLibrary>();
    std::vector<std::shared_ptr<TFontFace>> shared;
    // The vector keeps every face alive, so each later one opens while the earlier ones are still
    // in use.
    for (const TFaceSource& source : sources) shared.push_back(std::make_shared<TFontFace>(library, source));
    for (std::size_t i = 0; i < shared.size(); ++i) {
        SCOPED_TRACE(sources[i].Height);
        // A library of its own means this face shares nothing with those in the vector, which
        // makes it the reference for the same source.
        TFontFace alone(std::make_shared<TFreeTypeLibrary>(), sources[i]);
        EXPECT_EQ(shared[i]->Metrics().Height, alone.Metrics().Height);
        EXPECT_EQ(shared[i]->Metrics().Ascent, alone.Metrics().Ascent);
        for (char32_t c : {U'A', U'g', U'\u00e9', U'W'}) EXPECT_TRUE(SameSpans(shared[i]->Glyph(c), alone.Glyph(c)));
    }
}

TEST(FontEngine, a_font_file_that_cannot_be_read_raises_an_error_naming_it) {
    const std::filesystem::path dir = std::filesystem::path(GADGET_BINARY_DIR) / "text-unreadable";
    std::filesystem::create_directories(dir);
    // Closing the stream at once leaves a file of zero length. The garbage file is complete before
    // the loop too, since its temporary stream is destroyed at the end of the statement.
    std::ofstream(dir / "empty.ttf").close();
    std::ofstream(dir / "garbage.ttf") << "not a font at all";
    // The directory itself is the last case: it exists, but it is not a file that can be read as a
    // font.
    for (const std::filesystem::path& path : {dir / "missing.ttf", dir / "empty.ttf", dir / "garbage.ttf", dir}) {
        SCOPED_TRACE(path.string());
        try {
            TFontFace face(std::make_shared<TFreeTypeLibrary>(), TFaceSource{path.string(), 0, "Broken", -12});
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // paths are still tried.
            ADD_FAILURE() << "a face was opened";
        } catch (const EOutOfResources& e) {
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
    }
}
