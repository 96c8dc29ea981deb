/*
 * Checks what class information says about published properties, and that reading and writing
 * through it has the same effect as calling the accessors. The property tests find a TPropInfo by
 * name on a class and then inspect it or apply it to a live gauge owned by a form on the stack.
 * Three classes with faulty declarations come first; nothing fails until a test asks for their
 * StaticClass(). The last tests cover events turned into untyped methods and back, and integers
 * that have names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "vcl/classes/ClassBuilder.h"

using namespace vcl;

namespace testclasses {

// Declaration mistakes, found when the class information is first built.
class TPublishesNothingDeclared : public TTestControl {
    VCL_CLASS(TPublishesNothingDeclared, TTestControl)
};
// The control base declares this property as Color, so the name Colour matches nothing that could
// be published.
VCL_PUBLISH(TPublishesNothingDeclared) { P.Publish("Colour"); }

class TDefaultOutOfRange : public TTestGauge {
    VCL_CLASS(TDefaultOutOfRange, TTestGauge)
};
// Size is typed as the range 1 to 16, so 17 is the first value above it.
VCL_PUBLISH(TDefaultOutOfRange) { P.Publish("Size").Default(17); }

class TDefaultOfWrongType : public TTestGauge {
    VCL_CLASS(TDefaultOfWrongType, TTestGauge)
};
VCL_PUBLISH(TDefaultOfWrongType) { P.Publish("Caption").Default(3); }

namespace {

std::vector<std::string> Names(TClass cls) {
    std::vector<std::string> names;
    for (const auto& p : cls->Properties()) names.push_back(p->Name());
    return names;
}

TEST(PropertiesTest, published_in_declaration_order_after_the_ancestors) {
    EXPECT_THAT(Names(TComponent::StaticClass()), ::testing::ElementsAre("Name", "Tag"));
    // Color and Visible are only declared by the control base.
    EXPECT_THAT(Names(TTestControl::StaticClass()), ::testing::ElementsAre("Name", "Tag", "Left"));
    // Color and Visible stand where the gauge publishes them, Color between Min and Position, not
    // where the control base declared them.
    EXPECT_THAT(Names(TTestGauge::StaticClass()),
                ::testing::ElementsAre("Name", "Tag", "Left", "Max", "Min", "Color", "Position", "Visible",
                                       "Shape", "Size", "Caption", "Font", "ParentFont", "Items", "Picture",
                                       "Link", "Percent", "Ratio", "Columns", "OnChange", "OnMouseMove"));
    EXPECT_EQ(Names(TTestBigGauge::StaticClass()), Names(TTestGauge::StaticClass()));
    // FindProperty sees published properties only, while FindDeclaredProperty also finds those
    // that are just declared. The lower-case spelling shows that the lookup ignores case.
    EXPECT_EQ(TTestControl::StaticClass()->FindProperty("Color"), nullptr);
    EXPECT_NE(TTestControl::StaticClass()->FindDeclaredProperty("color"), nullptr);
}

TEST(PropertiesTest, a_redeclared_default_replaces_the_inherited_one_only_below) {
    // The same name gives a separate TPropInfo per class, so the 100 set by the big gauge leaves
    // the 10 of its ancestor alone.
    const TPropInfo* small = TTestGauge::StaticClass()->FindProperty("Max");
    const TPropInfo* big = TTestBigGauge::StaticClass()->FindProperty("Max");
    ASSERT_TRUE(small && big);
    EXPECT_EQ(small->DefaultOrd(), 10);
    EXPECT_EQ(big->DefaultOrd(), 100);
    const TPropInfo* color = TTestGauge::StaticClass()->FindProperty("Color");
    EXPECT_TRUE(color->HasDefault());
    EXPECT_EQ(color->DefaultOrd(), tcFace);
    EXPECT_FALSE(TTestControl::StaticClass()->FindDeclaredProperty("Color")->HasDefault());
    EXPECT_FALSE(TTestGauge::StaticClass()->FindProperty("Percent")->HasDefault());
}

TEST(PropertiesTest, types_come_from_the_accessors_or_the_declaration) {
    TClass cls = TTestGauge::StaticClass();
    struct Case { const char* prop; TTypeKind kind; const char* type; };
    const Case cases[] = {
        {"Max", TTypeKind::Integer, "Integer"},       {"Percent", TTypeKind::Integer, "Longint"},
        {"Size", TTypeKind::Integer, "TTestSize"},    {"Color", TTypeKind::Integer, "TTestColor"},
        {"Visible", TTypeKind::Enumeration, "Boolean"}, {"Shape", TTypeKind::Enumeration, "TTestShape"},
        {"Caption", TTypeKind::String, "TTestCaption"}, {"Font", TTypeKind::Class, "TTestFont"},
        {"Items", TTypeKind::Class, "TStrings"},      {"Link", TTypeKind::Class, "TTestControl"},
        {"OnChange", TTypeKind::Method, "TNotifyEvent"}, {"OnMouseMove", TTypeKind::Method, "TMouseMoveEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        const TPropInfo* p = cls->FindProperty(c.prop);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), c.kind);
        EXPECT_EQ(p->PropType()->Name(), c.type);
    }
    const TTypeInfo* style = TTestFont::StaticClass()->FindProperty("Style")->PropType();
    EXPECT_EQ(style->Kind(), TTypeKind::Set);
    EXPECT_THAT(style->ElementType()->EnumNames(), ::testing::ElementsAre("tfBold", "tfItalic", "tfUnderline"));
    EXPECT_EQ(TypeInfoTestSize()->MinValue(), 1);
    EXPECT_EQ(TypeInfoInteger()->MaxValue(), 32767);
}

TEST(PropertiesTest, accessors_go_through_the_setters_and_keep_the_cpp_types) {
    TTestForm form;
    auto* gauge = new TTestGauge(&form);
    TClass cls = gauge->ClassType();
    cls->FindProperty("Position")->SetOrd(gauge, 99);
    EXPECT_EQ(gauge->Position(), 10);  // clamped by the setter
    cls->FindProperty("Shape")->SetOrd(gauge, tsSquare);
    EXPECT_EQ(gauge->Shape(), tsSquare);
    TTestFont* font = gauge->Font();
    TTestFont::StaticClass()->FindProperty("Style")->SetOrd(font, TTestFontStyles{tfItalic}.Bits());
    EXPECT_EQ(font->Style(), TTestFontStyles{tfItalic});
    EXPECT_EQ(cls->FindProperty("Font")->GetObject(gauge), font);

    // Objects of the wrong class and handlers of the wrong signature are refused.
    TTestFont stray;
    // Link expects a TTestControl, and a font is a different TPersistent, so SetObject must return
    // false.
    EXPECT_FALSE(cls->FindProperty("Link")->SetObject(gauge, &stray));
    const TMethodInfo* move = TTestForm::StaticClass()->FindMethod("GaugeMouseMove");
    const TMethodInfo* change = TTestForm::StaticClass()->FindMethod("Gauge1Change");
    // GaugeMouseMove takes four arguments and OnChange passes one, so the binding is rejected and
    // the event stays unassigned.
    EXPECT_FALSE(cls->FindProperty("OnChange")->SetMethod(gauge, move->Bind(&form)));
    EXPECT_FALSE(gauge->OnChange().Assigned());
    EXPECT_TRUE(cls->FindProperty("OnChange")->SetMethod(gauge, change->Bind(&form)));
    // No handler was attached when Position was set above, so this direct call is the only one
    // that counts and Changes is 1.
    gauge->OnChange()(gauge);
    EXPECT_EQ(form.Changes, 1);
    EXPECT_EQ(TTestForm::StaticClass()->FindMethodByCode(gauge->OnChange().ToMethod()), change);
}

TEST(PropertiesTest, stored_predicate_and_default_decide_what_is_stored) {
    TTestForm form;
    auto* gauge = new TTestGauge(&form);
    TClass cls = gauge->ClassType();
    const TPropInfo* font = cls->FindProperty("Font");
    // IsFontStored returns the opposite of ParentFont, which starts as true, so the font counts as
    // stored only after ParentFont is cleared.
    EXPECT_FALSE(font->IsStored(gauge));
    gauge->SetParentFont(false);
    EXPECT_TRUE(font->IsStored(gauge));
    EXPECT_TRUE(cls->FindProperty("Max")->IsDefaultValue(gauge));
    EXPECT_FALSE(cls->FindProperty("Size")->IsDefaultValue(gauge));     // initial 2, default 3
    EXPECT_FALSE(cls->FindProperty("Percent")->IsDefaultValue(gauge));  // no default: always stored
    EXPECT_TRUE(cls->FindProperty("Caption")->IsDefaultValue(gauge));   // strings default to empty
    EXPECT_FALSE(cls->FindProperty("Name")->IsStored(gauge));
}

TEST(PropertiesTest, declaration_mistakes_fail_when_the_class_information_is_built) {
    // Each class is built on demand by its first StaticClass() call, so the error reaches the
    // caller here and not at program start.
    EXPECT_THROW(TPublishesNothingDeclared::StaticClass(), std::logic_error);
    EXPECT_THROW(TDefaultOutOfRange::StaticClass(), std::logic_error);
    EXPECT_THROW(TDefaultOfWrongType::StaticClass(), std::logic_error);
}

TEST(EventTest, an_erased_method_turns_back_only_into_an_event_of_its_signature) {
    TTestForm form;
    TNotifyEvent e(&form, &TTestForm::Gauge2Change);
    const TMethod m = e.ToMethod();
    TNotifyEvent back;
    ASSERT_TRUE(TNotifyEvent::FromMethod(m, back));
    EXPECT_TRUE(back == e);
    TMouseMoveEvent wrong;
    // The erased method remembers the signature it came from, so converting it to a mouse event
    // fails.
    EXPECT_FALSE(TMouseMoveEvent::FromMethod(m, wrong));
    EXPECT_TRUE(m == MakeMethod(&form, &TTestForm::Gauge2Change));
    // Equality needs both the same object and the same member function; here only the object
    // matches.
    EXPECT_FALSE(m == MakeMethod(&form, &TTestForm::Gauge1Change));
    EXPECT_TRUE(TMethod() == TNotifyEvent().ToMethod());
    // An empty method converts successfully, and since back still held e, the check below proves
    // that the conversion overwrites it.
    EXPECT_TRUE(TNotifyEvent::FromMethod(TMethod(), back));
    EXPECT_FALSE(back.Assigned());
}

TEST(IdentMapTest, names_and_values_map_both_ways_regardless_of_case) {
    const TIdentMap* map = TypeInfoTestColor()->Idents();
    // Lookup by name ignores case, while the reverse lookup returns the spelling given in the map.
    EXPECT_EQ(map->IdentToInt("TCRED"), tcRed);
    EXPECT_EQ(map->IntToIdent(tcFace), "tcFace");
    EXPECT_EQ(map->IdentToInt("tcPink"), std::nullopt);
    EXPECT_EQ(map->IntToIdent(12345), std::nullopt);
}

}  // namespace
}  // namespace testclasses
