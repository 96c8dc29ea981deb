/*
 * Tests the ownership, notification and naming rules of TComponent, and the class references and
 * class registry that go with them. Two logging components write what they hear into a vector the
 * test keeps, so the order of events is checked by comparing that log. The logs and name tables
 * are borrowed by pointer and used during destruction, so they must outlive the components; the
 * tests declare them first for that reason. An owner frees what it still owns, so a test deletes
 * by hand just the components without an owner or whose death it wants to watch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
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
        : TComponent(AOwner), FTag(std::move(tag)), FLog(log) {}
    // Runs before the base destructor, so "free x" is logged ahead of the news that the base class
    // sends about x.
    ~TLogComponent() override { FLog->push_back("free " + FTag); }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            // Only the pointer is compared: the component may be half destroyed.
            FLog->push_back(FTag + " hears " + (AComponent == watched ? "watched" : "other"));
            // Drops the reference once its target goes, so watched never points at a freed
            // component after the news.
            if (AComponent == watched) watched = nullptr;
        }
    }
    TComponent* watched = nullptr;

private:
    std::string FTag;
    std::vector<std::string>* FLog;
};

VCL_PUBLISH(TLogComponent) {}

// Logs every notification it hears, naming the component by a table the
// test keeps (the component itself may be half destroyed by then). Frees
// what it owns at the start of its destructor, so it still hears of them.
class TNewsLog : public TComponent {
    VCL_CLASS(TNewsLog, TComponent)
public:
    using TNames = std::map<const TComponent*, std::string>;
    // The name enters the table after the base constructor has run, so news sent during that
    // constructor would find an empty name. A test that creates components with an owner clears
    // the log before the part it checks.
    TNewsLog(TComponent* AOwner, std::string tag, std::vector<std::string>* log, TNames* names)
        : TComponent(AOwner), FTag(std::move(tag)), FLog(log), FNames(names) {
        (*FNames)[this] = FTag;
    }
    // Once this body ends, virtual calls reach TComponent's Notification and no longer the
    // override below. Freeing the owned components here keeps the override and its members alive
    // while they go.
    ~TNewsLog() override { DestroyComponents(); }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        // The lookup uses the address as a key and does not touch the component. An address
        // missing from the table gets an empty name, not an error.
        FLog->push_back(FTag + (Operation == opInsert ? " hears of " : " hears of going ") + (*FNames)[AComponent]);
    }

private:
    std::string FTag;
    std::vector<std::string>* FLog;
    TNames* FNames;
};

VCL_PUBLISH(TNewsLog) {}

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
    // The log may also hold "hears" entries from siblings, so just the entries that start with
    // "free" are kept.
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
    // "free b" comes first because b's own destructor has finished before a is told. a never asked
    // for the news: sharing an owner with b is enough when b is deleted alone.
    EXPECT_THAT(log, ::testing::ElementsAre("free b", "a hears watched"));
    // One component is left at index 0, so index 1 is out of range and throws.
    EXPECT_THROW(owner.Components(1), EInvalidOperation);
}

TEST(ComponentTest, an_owner_freeing_its_components_hears_of_each_and_only_linked_ones_hear_of_the_others) {
    std::vector<std::string> log;
    TNewsLog::TNames names;
    auto* owner = new TNewsLog(nullptr, "owner", &log, &names);
    auto* a = new TNewsLog(owner, "a", &log, &names);
    auto* b = new TNewsLog(owner, "b", &log, &names);
    auto* c = new TNewsLog(owner, "c", &log, &names);
    (void)a;
    // Links b to c, so that b is told when c goes. No other pair of siblings is linked.
    c->FreeNotification(b);
    log.clear();
    delete owner;
    // Components go last created first. c goes while b is still alive, so b hears through its
    // link, then the owner. When b and a go just the owner hears: a was never linked to b or c,
    // and siblings are not told while their owner is freeing everything.
    EXPECT_THAT(log, ::testing::ElementsAre("b hears of going c", "owner hears of going c", "owner hears of going b",
                                            "owner hears of going a"));
}

TEST(ComponentTest, an_owner_hears_of_a_component_inserted_into_it_and_its_other_components_are_not_told) {
    std::vector<std::string> log;
    TNewsLog::TNames names;
    TNewsLog owner(nullptr, "owner", &log, &names);
    auto* a = new TNewsLog(nullptr, "a", &log, &names);
    auto* b = new TNewsLog(nullptr, "b", &log, &names);
    // a and b were created without an owner, so these calls are what puts them in. From here on
    // owner frees them. If siblings were told too, a would log news of b after the second call.
    owner.InsertComponent(a);
    owner.InsertComponent(b);
    EXPECT_THAT(log, ::testing::ElementsAre("owner hears of a", "owner hears of b"));
}

TEST(ComponentTest, a_component_with_many_links_tells_them_last_linked_first_and_only_the_links_still_there) {
    std::vector<std::string> log;
    TNewsLog::TNames names;
    auto* watched = new TNewsLog(nullptr, "w", &log, &names);
    std::vector<TNewsLog*> watchers;
    for (int i = 0; i < 40; ++i) {
        watchers.push_back(new TNewsLog(nullptr, std::to_string(i), &log, &names));
        watched->FreeNotification(watchers.back());
    }
    // Links undone from both ends, and watchers freed first, leave gaps
    // the list has to skip and close.
    std::vector<std::string> expected;
    // Splits the 40 links by remainder. 0 is undone from the watched side, 1 from the watcher's
    // side, and 2 stays, which leaves 2, 5, 8 and so on up to 38.
    for (int i = 39; i >= 0; --i) {
        if (i % 3 == 0) watched->RemoveFreeNotification(watchers[static_cast<std::size_t>(i)]);
        else if (i % 3 == 1) watchers[static_cast<std::size_t>(i)]->RemoveFreeNotification(watched);
    }
    // All three still have their link (5, 8 and 38 leave remainder 2), so their destructors must
    // take it out of the watched component's list. 38 is the last link left and the others lie
    // inside the list.
    for (int i : {5, 8, 38}) {
        delete watchers[static_cast<std::size_t>(i)];
        watchers[static_cast<std::size_t>(i)] = nullptr;
    }
    // Ten watchers remain, expected in reverse order of linking: 35, 32, 29, 26, 23, 20, 17, 14,
    // 11, 2.
    for (int i = 39; i >= 0; --i)
        if (i % 3 == 2 && watchers[static_cast<std::size_t>(i)]) expected.push_back(std::to_string(i) + " hears of going w");
    log.clear();
    delete watched;
    EXPECT_EQ(log, expected);
    // The watchers have no owner, so the test frees them. The three freed above are null here, and
    // deleting null does nothing.
    for (TNewsLog* w : watchers) delete w;  // would touch the freed one if a link were left
}

TEST(ComponentTest, an_owner_finds_each_component_by_its_current_name_through_renames_moves_and_frees) {
    TComponent first(nullptr), second(nullptr);
    auto* a = new TComponent(&first);
    auto* b = new TComponent(&first);
    auto* c = new TComponent(&second);
    a->SetName("Alpha");
    b->SetName("Beta");
    c->SetName("Gamma");
    struct Step {
        const char* what;
        std::function<void()> change;
        TComponent* owner;
        const char* name;
        TComponent* found;
    };
    // The steps build on each other, so their order matters: each change starts from the names and
    // owners the previous ones left. A step with an empty change only looks again, to check
    // another name or owner in the same state.
    const Step steps[] = {
        {"found regardless of case", [] {}, &first, "ALPHA", a},
        {"renamed", [&] { a->SetName("Delta"); }, &first, "alpha", nullptr},
        {"under the new name", [] {}, &first, "delta", a},
        {"a new case of its name", [&] { a->SetName("DELTA"); }, &first, "Delta", a},
        {"a freed name taken by another", [&] { b->SetName("Alpha"); }, &first, "alpha", b},
        {"the other's old name is free", [] {}, &first, "Beta", nullptr},
        {"a clash leaves both names", [&] { EXPECT_THROW(b->SetName("delta"), EComponentError); }, &first, "Alpha", b},
        {"moved to another owner", [&] { second.InsertComponent(a); }, &first, "Delta", nullptr},
        {"found by its new owner", [] {}, &second, "delta", a},
        {"a move that clashes stays put", [&] {
             // Renaming c is allowed because no other component in second is called Alpha. In
             // first that name belongs to b, so the move must throw and leave c findable where it
             // was.
             c->SetName("Alpha");
             EXPECT_THROW(first.InsertComponent(c), EComponentError);
         }, &second, "alpha", c},
        {"given up without being freed", [&] { second.RemoveComponent(c); }, &second, "Alpha", nullptr},
        {"named empty", [&] { a->SetName(""); }, &second, "Delta", nullptr},
        {"freed", [&] { delete b; }, &first, "Alpha", nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(step.owner->FindComponent(step.name), step.found);
    }
    // c was removed from second and has no owner, so nothing else would free it. a is freed by
    // second, and b was deleted in the last step.
    delete c;
}

TEST(ComponentTest, free_notification_clears_a_reference_to_another_owners_component) {
    TTestForm form1, form2;
    auto* gauge = new TTestGauge(&form1);
    auto* target = new TTestPanel(&form2);
    gauge->SetLink(target);
    // The two have different owners, so gauge cannot hear of this as a sibling. The link itself
    // has to bring the news.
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
    // The names are tried on b in order, while a holds "Label1". The byte \xFF occurs in no UTF-8
    // character, so it cannot be part of an identifier. The empty name comes last and leaves b
    // unnamed for the checks after the loop.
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
    // b is unnamed by now, yet a search for the empty name must not return it.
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
    // The name is free again because gauge is now Gauge2, so SetName succeeds. The field stays
    // null because a panel is not a gauge.
    panel->SetName("Gauge1");
    EXPECT_EQ(form.Gauge1, nullptr);
    delete gauge;
    EXPECT_EQ(form.Gauge2, nullptr);
}

TEST(ComponentTest, insert_component_moves_it_between_owners) {
    TComponent a(nullptr), b(nullptr);
    auto* c = new TComponent(&a);
    c->SetName("C");
    // Inserting takes c out of its old owner as well, so no RemoveComponent call is needed first.
    b.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(b.FindComponent("C"), c);
    EXPECT_EQ(c->ComponentIndex(), 0);
    // b already owns c. If c owned b too, each would have to free the other.
    EXPECT_THROW(c->InsertComponent(&b), EComponentError);  // no ownership cycles

    auto* clash = new TComponent(&a);
    clash->SetName("C");
    // A refused insertion must leave the component with its old owner; otherwise clash would
    // belong to nobody and leak.
    EXPECT_THROW(b.InsertComponent(clash), EComponentError);
    EXPECT_EQ(clash->Owner(), &a);

    // Removing gives ownership back to the caller, who must then delete c.
    b.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    delete c;
}

TEST(ComponentTest, designing_state_passes_to_owned_components) {
    TComponent owner(nullptr);
    // One component exists before the state is set and one is created after it, so both ways of
    // getting it are covered: passed down by SetDesigning, and taken from the owner on creation.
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
    // A class reference typed by a base class may hold a descendant. Create then makes the class
    // it holds, not the one in its type.
    TClassOf<TTestGauge> ref = TTestBigGauge::StaticClass();
    TTestGauge* made = ref.Create(&owner);
    EXPECT_EQ(made->ClassType(), TTestBigGauge::StaticClass());
    EXPECT_EQ(made->ClassName(), "TTestBigGauge");
    EXPECT_EQ(made->Max(), 100);  // the most derived constructor ran
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(ref == TTestBigGauge::StaticClass());
    EXPECT_FALSE(ref == TClassOf<TTestGauge>(gauge));

    // The check is made when the reference is built: a panel class does not descend from
    // TTestGauge, so no wrong reference comes to exist.
    EXPECT_THROW((void)TClassOf<TTestGauge>(TTestPanel::StaticClass()), EInvalidOperation);
    // A class that is not a component class cannot be created with an owner, and an empty
    // reference has no class to create. Both throw and return no null pointer.
    EXPECT_THROW(TTestFont::StaticClass()->Create(&owner), EInvalidOperation);
    EXPECT_THROW(TClassOf<TTestGauge>().Create(&owner), EInvalidOperation);
}

TEST(ClassInfoTest, registry_finds_classes_by_name_and_refuses_a_second_class_of_one_name) {
    RegisterTestClasses();
    RegisterTestClasses();  // again: harmless
    EXPECT_EQ(FindClass("ttestgauge"), TTestGauge::StaticClass());
    // GetClass answers an unknown name with null, while FindClass throws, as the next check shows.
    EXPECT_EQ(GetClass("TNothing"), nullptr);
    try {
        FindClass("TFoo");
        ADD_FAILURE();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "class 'TFoo' not found");
    }
    // The same class may be registered twice, but a different class under a taken name is refused,
    // and the first one stays registered.
    EXPECT_THROW(RegisterClass(impostor::TTestGauge::StaticClass()), EInvalidOperation);
    EXPECT_EQ(FindClass("TTestGauge"), testclasses::TTestGauge::StaticClass());
}

}  // namespace
}  // namespace testclasses
