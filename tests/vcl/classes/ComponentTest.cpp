#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "vcl/classes/ClassBuilder.h"
#include "vcl/classes/ClassRegistry.h"

using namespace vcl;

namespace testclasses {

// Logs its destruction and the notifications it hears.
class TLogComponent : public TComponent {
    VCL_CLASS(TLogComponent, TComponent)
public:
    TLogComponent(TComponent* AOwner, std::string tag, std::vector<std::string>* log)
        : TComponent(AOwner), tag_(std::move(tag)), log_(log) {}
    ~TLogComponent() override { log_->push_back("free " + tag_); }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            // Only the pointer is compared: the component may be half destroyed.
            log_->push_back(tag_ + " hears " + (AComponent == watched ? "watched" : "other"));
            if (AComponent == watched) watched = nullptr;
        }
    }
    TComponent* watched = nullptr;

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

VCL_PUBLISH(TLogComponent) {}

// A different class that takes a registered class's name.
namespace impostor {
class TTestGauge : public TComponent {
    VCL_CLASS(TTestGauge, TComponent)
public:
    using TComponent::TComponent;
};
VCL_PUBLISH(TTestGauge) {}
}  // namespace impostor

namespace {

TEST(ComponentTest, owner_frees_its_components_last_created_first) {
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    new TLogComponent(owner, "a", &log);
    new TLogComponent(owner, "b", &log);
    new TLogComponent(owner, "c", &log);
    ASSERT_EQ(owner->ComponentCount(), 3);
    delete owner;
    std::vector<std::string> frees;
    for (const auto& e : log)
        if (e.rfind("free", 0) == 0) frees.push_back(e);
    EXPECT_THAT(frees, ::testing::ElementsAre("free c", "free b", "free a"));
}

TEST(ComponentTest, component_freed_alone_leaves_its_owner_and_its_siblings_hear_of_it) {
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* a = new TLogComponent(&owner, "a", &log);
    auto* b = new TLogComponent(&owner, "b", &log);
    a->watched = b;
    delete b;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), a);
    EXPECT_EQ(a->watched, nullptr);
    EXPECT_THAT(log, ::testing::ElementsAre("free b", "a hears watched"));
    EXPECT_THROW(owner.Components(1), EInvalidOperation);
}

TEST(ComponentTest, free_notification_clears_a_reference_to_another_owners_component) {
    TTestForm form1, form2;
    auto* gauge = new TTestGauge(&form1);
    auto* target = new TTestPanel(&form2);
    gauge->SetLink(target);
    delete target;
    EXPECT_EQ(gauge->Link(), nullptr);

    // The watcher going first leaves nothing dangling in the watched one.
    auto* target2 = new TTestPanel(&form2);
    gauge->SetLink(target2);
    delete gauge;
    delete target2;  // would touch the freed gauge if the link were kept
    EXPECT_EQ(form1.ComponentCount(), 0);
}

TEST(ComponentTest, names_must_be_identifiers_unique_in_the_owner_regardless_of_case) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Label1");
    struct Case { const char* name; const char* error; };
    const Case cases[] = {
        {"label1", "duplicate component name 'label1'"},
        {"1abc", "'1abc' is not a valid component name"},
        {"has space", "'has space' is not a valid component name"},
        {"a\xFF", "'a\xFF' is not a valid component name"},
        {"Кнопка 1", "'Кнопка 1' is not a valid component name"},
        {"_ok_2", nullptr},
        {"Кнопка1", nullptr},
        {"Ünï", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error) {
            try {
                b->SetName(c.name);
                ADD_FAILURE() << "no error";
            } catch (const EComponentError& e) {
                EXPECT_EQ(e.Message(), c.error);
            }
        } else {
            EXPECT_NO_THROW(b->SetName(c.name));
            EXPECT_EQ(b->Name(), c.name);
        }
    }
    EXPECT_NO_THROW(a->SetName("LABEL1"));  // a new case of its own name
    EXPECT_EQ(owner.FindComponent("label1"), a);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    EXPECT_NO_THROW(new TComponent(&owner));  // unnamed ones never clash
}

TEST(ComponentTest, a_named_component_fills_the_owners_field_until_it_goes) {
    TTestForm form;
    auto* gauge = new TTestGauge(&form);
    EXPECT_EQ(form.Gauge1, nullptr);
    gauge->SetName("Gauge1");
    EXPECT_EQ(form.Gauge1, gauge);
    gauge->SetName("Gauge2");
    EXPECT_EQ(form.Gauge1, nullptr);
    EXPECT_EQ(form.Gauge2, gauge);
    // A field of another class is not filled by a component that does not fit.
    auto* panel = new TTestPanel(&form);
    panel->SetName("Gauge1");
    EXPECT_EQ(form.Gauge1, nullptr);
    delete gauge;
    EXPECT_EQ(form.Gauge2, nullptr);
}

TEST(ComponentTest, insert_component_moves_it_between_owners) {
    TComponent a(nullptr), b(nullptr);
    auto* c = new TComponent(&a);
    c->SetName("C");
    b.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(b.FindComponent("C"), c);
    EXPECT_EQ(c->ComponentIndex(), 0);
    EXPECT_THROW(c->InsertComponent(&b), EComponentError);  // no ownership cycles

    auto* clash = new TComponent(&a);
    clash->SetName("C");
    EXPECT_THROW(b.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &a);

    b.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    delete c;
}

TEST(ComponentTest, designing_state_passes_to_owned_components) {
    TComponent owner(nullptr);
    auto* early = new TComponent(&owner);
    owner.SetDesigning(true);
    auto* late = new TComponent(&owner);
    EXPECT_TRUE(early->ComponentState().Contains(csDesigning));
    EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
    owner.SetDesigning(false);
    EXPECT_FALSE(late->ComponentState().Contains(csDesigning));
}

TEST(ClassInfoTest, class_references_name_compare_and_create) {
    TClass gauge = TTestGauge::StaticClass();
    EXPECT_EQ(gauge->ClassName(), "TTestGauge");
    EXPECT_EQ(gauge->ClassParent(), TTestControl::StaticClass());
    EXPECT_TRUE(TTestBigGauge::StaticClass()->InheritsFrom(gauge));
    EXPECT_TRUE(gauge->InheritsFrom(TObjectClass()));
    EXPECT_FALSE(gauge->InheritsFrom(TTestBigGauge::StaticClass()));
    EXPECT_FALSE(TTestFont::StaticClass()->IsComponentClass());

    TComponent owner(nullptr);
    TClassOf<TTestGauge> ref = TTestBigGauge::StaticClass();
    TTestGauge* made = ref.Create(&owner);
    EXPECT_EQ(made->ClassType(), TTestBigGauge::StaticClass());
    EXPECT_EQ(made->ClassName(), "TTestBigGauge");
    EXPECT_EQ(made->Max(), 100);  // the most derived constructor ran
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(ref == TTestBigGauge::StaticClass());
    EXPECT_FALSE(ref == TClassOf<TTestGauge>(gauge));

    EXPECT_THROW((void)TClassOf<TTestGauge>(TTestPanel::StaticClass()), EInvalidOperation);
    EXPECT_THROW(TTestFont::StaticClass()->Create(&owner), EInvalidOperation);
    EXPECT_THROW(TClassOf<TTestGauge>().Create(&owner), EInvalidOperation);
}

TEST(ClassInfoTest, registry_finds_classes_by_name_and_refuses_a_second_class_of_one_name) {
    RegisterTestClasses();
    RegisterTestClasses();  // again: harmless
    EXPECT_EQ(FindClass("ttestgauge"), TTestGauge::StaticClass());
    EXPECT_EQ(GetClass("TNothing"), nullptr);
    try {
        FindClass("TFoo");
        ADD_FAILURE();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "class 'TFoo' not found");
    }
    EXPECT_THROW(RegisterClass(impostor::TTestGauge::StaticClass()), EInvalidOperation);
    EXPECT_EQ(FindClass("TTestGauge"), testclasses::TTestGauge::StaticClass());
}

}  // namespace
}  // namespace testclasses
