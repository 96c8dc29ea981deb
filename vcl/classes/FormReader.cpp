#include "vcl/classes/FormReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/Collection.h"
#include "vcl/classes/FormText.h"
#include "vcl/system/OutOfMemory.h"
#include "vcl/system/ScopeExit.h"
#include "vcl/system/Utf8.h"

namespace vcl {

namespace {

// A read error that already names its place in the text.
class EPlacedReadError : public EReadError {
    using EReadError::EReadError;
};

// Watches the components a read creates (and the existing ones it writes
// to), so that a component a property writer frees on the way is neither
// touched nor freed again.
class TCreatedList : public TComponent {
public:
    TCreatedList() : TComponent(nullptr) {}
    ~TCreatedList() override {
        for (const TComponent* c : FAlive) RemoveFreeNotification(const_cast<TComponent*>(c));
    }
    // A component the read created: freed again if the read fails.
    void Add(TComponent* c) {
        FOrder.push_back(c);
        Watch(c);
    }
    // A component the read only changes.
    void Watch(TComponent* c) {
        if (FAlive.insert(c).second) FreeNotification(c);
    }
    bool Alive(const TComponent* c) const { return FAlive.count(c) != 0; }
    // The live components the read created, in creation order.
    std::vector<TComponent*> Live() const {
        std::vector<TComponent*> out;
        for (TComponent* c : FOrder)
            if (Alive(c)) out.push_back(c);
        return out;
    }
    // Frees what the read created, last created first, as an owner does;
    // a component one of them frees on the way is skipped.
    void FreeAll() {
        for (std::size_t i = FOrder.size(); i-- > 0;)
            if (Alive(FOrder[i])) delete FOrder[i];
        FOrder.clear();
    }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) FAlive.erase(AComponent);
        TComponent::Notification(AComponent, Operation);
    }

private:
    std::vector<TComponent*> FOrder;
    std::unordered_set<const TComponent*> FAlive;
};

}  // namespace

class TFormReader {
public:
    TFormReader(TComponent* root, const TFormReadOptions& options) : FRoot(root), FOptions(options) {}

    void Read(const TFormObject& tree) {
        FRoot->Include(csLoading);
        FRoot->Include(csReading);
        // A read that fails takes back what it made and leaves the root
        // out of its loading state.
        bool read = false;
        TScopeExit undo([&] {
            if (read) return;
            {
                const TComponent::TFreeingOwned freeing(FRoot);
                FCreated.FreeAll();
            }
            FRoot->Exclude(csReading);
            FRoot->Exclude(csLoading);
        });
        ReadRoot(tree);
        read = true;
    }

private:
    // The root whose stored form is being read: the form itself, or an
    // embedded frame while its own form is read. It owns the components
    // that text creates, its methods take the text's handlers, and the
    // text's references are resolved among its components.
    struct TScope {
        TComponent* Root;
        std::string TextName;  // the root's name in that text
    };

    struct TFixup {
        TComponent* Component;   // the component whose property (or sub-object's) refers
        TPersistent* Instance;   // the object holding the property
        const TPropInfo* Prop;
        TComponent* ScopeRoot;
        std::string ScopeName;
        std::string Path;
        std::string Target;
        int Line, Column;
    };

    [[noreturn]] static void Fail(int line, int col, const std::string& msg) {
        throw EPlacedReadError(FormatReadError(line, col, msg));
    }

    void ReadRoot(const TFormObject& tree) {
        if (!FOptions.AnyRootClass && !SameText(tree.ClassName, FRoot->ClassName()))
            Fail(tree.ClassLine, tree.ClassColumn,
                 "the text is for a " + tree.ClassName + ", not a " + FRoot->ClassName());
        ReadRootText(FRoot, tree, FRoot->ClassType(), true, 0);
        FRoot->Exclude(csReading);
        ResolveFixups();
        std::vector<TComponent*> loaded{FRoot};
        const std::vector<TComponent*> live = FCreated.Live();
        loaded.insert(loaded.end(), live.begin(), live.end());
        for (TComponent* c : loaded) {
            if (c != FRoot && !FCreated.Alive(c)) continue;
            Guard(tree.Line, tree.Column, "", [&] { c->Loaded(); });
        }
    }

    // Reads one stored form into `root`: for a derived form the ancestor's
    // first. `cls` is the class the text is for, `root`'s own or, for an
    // ancestor's text, one of its ancestors.
    void ReadRootText(TComponent* root, const TFormObject& tree, TClass cls, bool takeName, int depth) {
        if (depth > kMaxObjectDepth) Fail(tree.Line, tree.Column, "forms derived or embedded too deeply");
        if (tree.Kind == okInherited) {
            TClass ancestor = cls->ClassParent();
            std::optional<std::string_view> text;
            for (; ancestor && !(text = FindFormText(ancestor)); ancestor = ancestor->ClassParent()) {
            }
            if (!text)
                Fail(tree.Line, tree.Column, "no stored form is registered for an ancestor of " + tree.ClassName);
            const TFormObject ancestorTree = ParseStoredForm(ancestor, *text, tree.Line, tree.Column);
            InStoredFormOf(ancestor, tree.Line, tree.Column,
                           [&] { ReadRootText(root, ancestorTree, ancestor, takeName, depth + 1); });
        }
        if (takeName && !tree.Name.empty()) {
            Guard(tree.NameLine, tree.NameColumn, "", [&] {
                root->SetName(root == FRoot ? UniqueRootName(tree.Name) : tree.Name);
            });
        }
        const TScope scope{root, tree.Name.empty() ? root->Name() : tree.Name};
        ReadBody(scope, root, tree, root, depth);
    }

    // A second form of one class in one owner gets Form1_1, Form1_2, ...
    std::string UniqueRootName(const std::string& name) const {
        TComponent* owner = FRoot->Owner();
        if (!owner) return name;
        std::string candidate = name;
        for (int i = 1; owner->FindComponent(candidate) && owner->FindComponent(candidate) != FRoot; ++i)
            candidate = name + "_" + std::to_string(i);
        return candidate;
    }

    // Applies a node's values to `comp` and reads its children; `lookup`
    // owns the components `inherited` children name.
    void ReadBody(const TScope& scope, TComponent* comp, const TFormObject& node, TComponent* lookup, int depth) {
        // A writer may free the component it writes to; what is left of
        // the node then has nothing to go into.
        auto gone = [&] { return comp != FRoot && !FCreated.Alive(comp); };
        for (const TFormProperty& p : node.Properties) {
            if (gone()) return;
            ApplyProperty(scope, comp, comp, p);
        }
        for (const TFormObject& child : node.Children) {
            if (gone()) return;
            ReadObject(scope, child, comp, lookup, depth + 1);
        }
    }

    TClass LookUpClass(TComponent* root, const std::string& name) const {
        for (const auto& f : root->ClassType()->Fields()) {
            TClass c = f->FieldClass();
            if (c && SameText(c->ClassName(), name)) return c;
        }
        return GetClass(name);
    }

    void ReadObject(const TScope& scope, const TFormObject& node, TComponent* parent, TComponent* lookup, int depth) {
        if (node.Kind == okInherited) {
            ReadInheritedObject(scope, node, lookup, depth);
            return;
        }
        TComponent* owner = scope.Root;
        TClass cls = LookUpClass(owner, node.ClassName);
        if (!cls) {
            if (FOptions.SkipUnknownClasses) {
                Skip(node, "class not registered");
                return;
            }
            Fail(node.ClassLine, node.ClassColumn, "class '" + node.ClassName + "' not found");
        }
        if (!cls->CanCreate())
            Fail(node.ClassLine, node.ClassColumn, "class " + cls->ClassName() + " cannot be created in a form");
        if (!node.Name.empty()) {
            if (owner->FindComponent(node.Name) || SameText(node.Name, owner->Name()))
                Fail(node.NameLine, node.NameColumn, "duplicate component name '" + node.Name + "'");
            if (const TFieldInfo* field = owner->ClassType()->FindField(node.Name)) {
                TClass fieldClass = field->FieldClass();
                if (!cls->InheritsFrom(fieldClass))
                    Fail(node.ClassLine, node.ClassColumn,
                         "'" + node.Name + "' is a " + cls->ClassName() + ", but field " + field->Name() +
                             " of " + owner->ClassName() + " holds a " + fieldClass->ClassName());
            }
        }
        if (node.Kind == okInline && std::find(FFrames.begin(), FFrames.end(), cls) != FFrames.end())
            Fail(node.ClassLine, node.ClassColumn, "frame " + cls->ClassName() + " contains itself");
        TComponent* comp = nullptr;
        Guard(node.ClassLine, node.ClassColumn, "", [&] { comp = cls->Create(owner); });
        // The constructor may have handed the component elsewhere; it is
        // ours to free until the read succeeds.
        FCreated.Add(comp);
        comp->Include(csLoading);
        comp->Include(csReading);
        Guard(node.NameLine, node.NameColumn, "", [&] { comp->SetName(node.Name); });
        Guard(node.Line, node.Column, "", [&] { comp->SetParentComponent(parent); });
        if (node.Kind == okInline) {
            ReadFrameText(node, comp, cls, depth);
            if (!FCreated.Alive(comp)) return;
            ReadBody(scope, comp, node, comp, depth);
        } else {
            ReadBody(scope, comp, node, lookup, depth);
        }
        if (!FCreated.Alive(comp)) return;
        PlaceAtIndex(node, comp);
        if (FCreated.Alive(comp)) comp->Exclude(csReading);
    }

    // An object stored with an index takes that place among its parent's
    // children once it is read; an index past the last child is held at
    // the end, so a form whose ancestor lost a component still loads.
    void PlaceAtIndex(const TFormObject& node, TComponent* comp) {
        if (node.Index < 0) return;
        if (TComponent* parent = comp->GetParentComponent())
            Guard(node.Line, node.Column, "", [&] { parent->SetChildOrder(comp, node.Index); });
    }

    // An embedded frame's own stored form, read with the frame as its root;
    // a frame class without one is an empty frame.
    void ReadFrameText(const TFormObject& node, TComponent* frame, TClass cls, int depth) {
        const std::optional<std::string_view> text = FindFormText(cls);
        if (!text) return;
        const TFormObject tree = ParseStoredForm(cls, *text, node.ClassLine, node.ClassColumn);
        FFrames.push_back(cls);
        // The frame keeps the name the embedding form gives it.
        InStoredFormOf(cls, node.Line, node.Column, [&] { ReadRootText(frame, tree, cls, false, depth + 1); });
        FFrames.pop_back();
    }

    // The registered stored form of `cls`, which must be for that class; a
    // fault in it is placed at (line, col) of the text that led there.
    static TFormObject ParseStoredForm(TClass cls, std::string_view text, int line, int col) {
        TFormObject tree;
        try {
            tree = ParseFormText(text);
        } catch (const EReadError& e) {
            Fail(line, col, "in the stored form of " + cls->ClassName() + ": " + e.Message());
        }
        if (!SameText(tree.ClassName, cls->ClassName()))
            Fail(line, col, "the stored form of " + cls->ClassName() + " is for a " + tree.ClassName);
        return tree;
    }

    // Reads another class's stored form; its faults are placed in that
    // text, so the message says whose text it is and what led there.
    template <class F>
    void InStoredFormOf(TClass cls, int line, int col, F&& read) {
        try {
            read();
        } catch (const EPlacedReadError& e) {
            Fail(line, col, "in the stored form of " + cls->ClassName() + ": " + e.Message());
        }
    }

    void ReadInheritedObject(const TScope& scope, const TFormObject& node, TComponent* lookup, int depth) {
        if (node.Name.empty())
            Fail(node.Line, node.Column, "an inherited object needs the name of the ancestor's component");
        TComponent* comp = lookup->FindComponent(node.Name);
        if (!comp)
            Fail(node.NameLine, node.NameColumn,
                 "'" + node.Name + "' is not a component of the ancestor's form of " + lookup->ClassName());
        if (!SameText(comp->ClassName(), node.ClassName))
            Fail(node.ClassLine, node.ClassColumn,
                 "'" + node.Name + "' is a " + comp->ClassName() + " in the ancestor's form, not a " + node.ClassName);
        FCreated.Watch(comp);
        ReadBody(scope, comp, node, lookup, depth);
        if (FCreated.Alive(comp)) PlaceAtIndex(node, comp);
    }

    void Skip(const TFormObject& node, const std::string& why) {
        const std::string what = node.Name.empty() ? node.ClassName : node.Name + ": " + node.ClassName;
        if (!node.Name.empty()) FSkipped.push_back(node.Name);
        if (FOptions.OnSkip)
            FOptions.OnSkip(FormatReadError(node.ClassLine, node.ClassColumn, "skipped " + what + " (" + why + ")"));
    }
    bool WasSkipped(const std::string& name) const {
        const std::string first = name.substr(0, name.find('.'));
        return std::any_of(FSkipped.begin(), FSkipped.end(), [&](const std::string& s) { return SameText(s, first); });
    }

    // Runs a call into component code; a failure there becomes a read error
    // at the given place. Running out of resources is no fault of the form
    // text: it reaches the reader's caller as it is, so that a program can
    // tell it from bad data.
    template <class F>
    void Guard(int line, int col, const std::string& path, F&& f) {
        try {
            f();
        } catch (const EPlacedReadError&) {
            throw;
        } catch (const EOutOfResources&) {
            throw;
        } catch (const Exception& e) {
            Fail(line, col, path.empty() ? e.Message() : path + ": " + e.Message());
        }
    }

    // Applies one stored value to `start` (a component or a collection
    // item of `comp`), following a dotted name through sub-objects.
    void ApplyProperty(const TScope& scope, TComponent* comp, TPersistent* start, const TFormProperty& p) {
        TPersistent* obj = start;
        std::size_t from = 0;
        for (;;) {
            const std::size_t dot = p.Name.find('.', from);
            const std::string seg = p.Name.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            const TPropInfo* info = obj->ClassType()->FindProperty(seg);
            if (dot == std::string::npos) {
                if (info) {
                    SetValue(scope, comp, obj, info, p);
                } else {
                    TFiler filer;
                    obj->DefineProperties(filer);
                    const TFiler::TDefinition* def = filer.Find(seg);
                    if (!def || !def->Read)
                        Fail(p.Line, p.Column, "property '" + seg + "' does not exist in " + obj->ClassName());
                    Guard(p.Value.Line, p.Value.Column, p.Name, [&] { def->Read(p.Value); });
                }
                return;
            }
            if (!info) Fail(p.Line, p.Column, "property '" + seg + "' does not exist in " + obj->ClassName());
            TClass cls = info->Kind() == TTypeKind::Class ? info->PropType()->ClassType() : nullptr;
            if (!cls || cls->IsComponentClass())
                Fail(p.Line, p.Column, "property '" + seg + "' of " + obj->ClassName() + " has no sub-properties");
            TPersistent* sub = nullptr;
            Guard(p.Line, p.Column, p.Name, [&] { sub = info->GetObject(obj); });
            if (!sub) Fail(p.Line, p.Column, "property '" + seg + "' of " + obj->ClassName() + " is nil");
            obj = sub;
            from = dot + 1;
        }
    }

    // Applies a stored value to a published property, by the property's kind.
    void SetValue(const TScope& scope, TComponent* comp, TPersistent* obj, const TPropInfo* info,
                  const TFormProperty& p) {
        const TTypeInfo* type = info->PropType();
        const bool isObject = info->Kind() == TTypeKind::Class;
        if (isObject && !(type->ClassType() && type->ClassType()->IsComponentClass())) {
            SetSubObject(scope, comp, obj, info, p);
            return;
        }
        if (!info->Writable()) Fail(p.Line, p.Column, "property '" + info->Name() + "' is read-only");
        switch (info->Kind()) {
            case TTypeKind::Integer: SetInteger(obj, info, p); return;
            case TTypeKind::Enumeration: SetEnumeration(obj, info, p); return;
            case TTypeKind::Set: SetSet(obj, info, p); return;
            case TTypeKind::String: SetString(obj, info, p); return;
            case TTypeKind::Float: SetFloat(obj, info, p); return;
            case TTypeKind::Class: QueueReference(scope, comp, obj, info, p); return;
            case TTypeKind::Method: SetHandler(scope, obj, info, p); return;
        }
    }

    [[noreturn]] static void Mismatch(const TFormProperty& p, const std::string& expected) {
        Fail(p.Value.Line, p.Value.Column, "expected " + expected + " for " + p.Name + " but found " + p.Value.Describe());
    }

    // A property holding an object of its own: only a collection takes a
    // value; other objects store their properties one by one.
    void SetSubObject(const TScope& scope, TComponent* comp, TPersistent* obj, const TPropInfo* info,
                      const TFormProperty& p) {
        const TTypeInfo* type = info->PropType();
        if (type->ClassType() && type->ClassType()->InheritsFrom(TCollection::StaticClass())) {
            if (p.Value.Kind != TFormValue::vkCollection) Mismatch(p, "a collection");
            TPersistent* sub = nullptr;
            Guard(p.Line, p.Column, p.Name, [&] { sub = info->GetObject(obj); });
            auto* collection = dynamic_cast<TCollection*>(sub);
            if (!collection) Fail(p.Line, p.Column, "property '" + p.Name + "' of " + obj->ClassName() + " is nil");
            ReadCollection(scope, comp, collection, p);
            return;
        }
        Fail(p.Line, p.Column, p.Name + " is an object; store its properties as " + p.Name + ".<property>");
    }

    // An integer, or the name of one where the type has names for them.
    void SetInteger(TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        const TTypeInfo* type = info->PropType();
        std::int64_t value = v.Int;
        if (v.Kind == TFormValue::vkIdent) {
            auto named = type->Idents() ? type->Idents()->IdentToInt(v.Str) : std::nullopt;
            if (!named) {
                if (type->Idents()) Fail(v.Line, v.Column, "'" + v.Str + "' is not a valid " + type->Name());
                Mismatch(p, "an integer");
            }
            value = *named;
        } else if (v.Kind != TFormValue::vkInteger) {
            Mismatch(p, type->Idents() ? "an integer or a " + type->Name() + " name" : "an integer");
        }
        if (!type->InRange(value))
            Fail(v.Line, v.Column, "value " + std::to_string(value) + " out of range for " + type->Name());
        Guard(v.Line, v.Column, p.Name, [&] { info->SetOrd(obj, value); });
    }

    void SetEnumeration(TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        const TTypeInfo* type = info->PropType();
        if (v.Kind != TFormValue::vkIdent) Mismatch(p, "a " + type->Name() + " value");
        const std::int64_t value = type->EnumValue(v.Str);
        if (value < 0) Fail(v.Line, v.Column, "'" + v.Str + "' is not a value of " + type->Name());
        Guard(v.Line, v.Column, p.Name, [&] { info->SetOrd(obj, value); });
    }

    // A set, each element placed where it stands in the text.
    void SetSet(TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        if (v.Kind != TFormValue::vkSet) Mismatch(p, "a set");
        const TTypeInfo* element = info->PropType()->ElementType();
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < v.Names.size(); ++i) {
            const std::string& name = v.Names[i];
            const std::int64_t e = element->EnumValue(name);
            const auto at = i < v.NamePlaces.size() ? v.NamePlaces[i] : std::pair<int, int>(v.Line, v.Column);
            if (e < 0) Fail(at.first, at.second, "'" + name + "' is not a value of " + element->Name());
            bits |= std::uint64_t(1) << e;
        }
        Guard(v.Line, v.Column, p.Name, [&] { info->SetOrd(obj, static_cast<std::int64_t>(bits)); });
    }

    void SetString(TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        const TTypeInfo* type = info->PropType();
        if (v.Kind != TFormValue::vkString) Mismatch(p, "a string");
        if (type->MaxLength() && Utf8Length(v.Str) > type->MaxLength())
            Fail(v.Line, v.Column, "string of " + std::to_string(Utf8Length(v.Str)) + " characters too long for " +
                                       type->Name() + " (at most " + std::to_string(type->MaxLength()) + ")");
        Guard(v.Line, v.Column, p.Name, [&] { info->SetStr(obj, v.Str); });
    }

    void SetFloat(TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        // A whole number is a floating-point value as well.
        double value = 0;
        if (v.Kind == TFormValue::vkFloat) value = v.Real;
        else if (v.Kind == TFormValue::vkInteger) value = static_cast<double>(v.Int);
        else Mismatch(p, "a number");
        Guard(v.Line, v.Column, p.Name, [&] { info->SetFloat(obj, value); });
    }

    // A component named by the text: nil at once, anything else once the
    // whole form is read.
    void QueueReference(const TScope& scope, TComponent* comp, TPersistent* obj, const TPropInfo* info,
                        const TFormProperty& p) {
        const TFormValue& v = p.Value;
        if (v.Kind != TFormValue::vkIdent) Mismatch(p, "a component name");
        if (SameText(v.Str, "nil")) {
            Guard(v.Line, v.Column, p.Name, [&] { info->SetObject(obj, nullptr); });
            return;
        }
        FFixups.push_back({comp, obj, info, scope.Root, scope.TextName, p.Name, v.Str, v.Line, v.Column});
    }

    // A handler: the published method of that name of the text's root.
    void SetHandler(const TScope& scope, TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        if (v.Kind != TFormValue::vkIdent) Mismatch(p, "a method name");
        if (FOptions.IgnoreHandlers) return;
        if (SameText(v.Str, "nil")) {
            Guard(v.Line, v.Column, p.Name, [&] { info->SetMethod(obj, TMethod()); });
            return;
        }
        TComponent* root = scope.Root;
        const TMethodInfo* m = root->ClassType()->FindMethod(v.Str);
        if (!m) Fail(v.Line, v.Column, "no method '" + v.Str + "' in " + root->ClassName());
        bool fits = false;
        Guard(v.Line, v.Column, p.Name, [&] { fits = info->SetMethod(obj, m->Bind(root)); });
        if (!fits)
            Fail(v.Line, v.Column,
                 "method '" + m->Name() + "' does not fit " + p.Name + " (" + info->PropType()->Name() + ")");
    }

    // The stored items replace the collection's; each item's values are
    // applied as a component's are.
    void ReadCollection(const TScope& scope, TComponent* comp, TCollection* collection, const TFormProperty& p) {
        // Only a collection this read filled before can hold references
        // still waiting; looking for them only then keeps the read linear.
        if (!FReadCollections.insert(collection).second) DropFixupsInto(collection);
        collection->BeginUpdate();
        struct TEnd {
            TCollection* C;
            ~TEnd() { C->EndUpdate(); }
        } end{collection};
        Guard(p.Line, p.Column, p.Name, [&] { collection->Clear(); });
        for (const TFormCollectionItem& stored : p.Value.CollectionItems) {
            TCollectionItem* item = nullptr;
            Guard(stored.Line, stored.Column, p.Name, [&] { item = collection->Add(); });
            for (const TFormProperty& ip : stored.Properties) ApplyProperty(scope, comp, item, ip);
        }
    }

    // The references waiting to be set in items of `collection` (or in
    // collections inside them), which are about to go.
    void DropFixupsInto(const TCollection* collection) {
        auto inside = [&](const TFixup& f) {
            if (f.Component != FRoot && !FCreated.Alive(f.Component)) return false;
            for (TPersistent* p = f.Instance; auto* item = dynamic_cast<TCollectionItem*>(p);) {
                const TCollection* c = item->Collection();
                if (!c) return false;
                if (c == collection) return true;
                p = c->Owner();
            }
            return false;
        };
        FFixups.erase(std::remove_if(FFixups.begin(), FFixups.end(), inside), FFixups.end());
    }

    TComponent* FindTarget(const TFixup& f) const {
        TComponent* at = f.ScopeRoot;
        std::size_t from = 0;
        for (bool first = true;; first = false) {
            const std::size_t dot = f.Target.find('.', from);
            const std::string seg = f.Target.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            if (first && (SameText(seg, f.ScopeName) || SameText(seg, f.ScopeRoot->Name()))) {
                // The root itself, by the name its text gives it.
            } else {
                at = at->FindComponent(seg);
                if (!at) return nullptr;
            }
            if (dot == std::string::npos) return at;
            from = dot + 1;
        }
    }

    void ResolveFixups() {
        for (const TFixup& f : FFixups) {
            if (f.Component != FRoot && !FCreated.Alive(f.Component)) continue;
            TComponent* target = FindTarget(f);
            if (!target) {
                if (FOptions.SkipUnknownClasses && WasSkipped(f.Target)) continue;
                Fail(f.Line, f.Column, "unresolved reference '" + f.Target + "' in " + f.Path);
            }
            TClass wanted = f.Prop->PropType()->ClassType();
            if (wanted && !target->InheritsFrom(wanted))
                Fail(f.Line, f.Column, "'" + f.Target + "' is a " + target->ClassName() + ", not a " +
                                           wanted->ClassName() + " as " + f.Path + " needs");
            bool fits = false;
            Guard(f.Line, f.Column, f.Path, [&] { fits = f.Prop->SetObject(f.Instance, target); });
            if (!fits)
                Fail(f.Line, f.Column, "'" + f.Target + "' does not fit " + f.Path);
        }
    }

    TComponent* FRoot;
    const TFormReadOptions& FOptions;
    TCreatedList FCreated;
    std::vector<TFixup> FFixups;
    std::vector<std::string> FSkipped;
    std::vector<TClass> FFrames;  // the frames whose own forms are being read, outermost first
    std::unordered_set<const TCollection*> FReadCollections;
};

void ReadComponentText(std::string_view Text, TComponent* Root) { ReadComponentText(Text, Root, TFormReadOptions()); }

void ReadComponentText(std::string_view Text, TComponent* Root, const TFormReadOptions& Options) {
    if (!Root) throw EReadError("cannot read form text into nil");
    OutOfMemoryAsResources(
        [&] {
            const TFormObject tree = ParseFormText(Text);
            TFormReader(Root, Options).Read(tree);
        },
        [] { return std::string("not enough memory to read the form"); });
}

void ReadComponentTree(const TFormObject& Tree, TComponent* Root, const TFormReadOptions& Options) {
    if (!Root) throw EReadError("cannot read form text into nil");
    OutOfMemoryAsResources([&] { TFormReader(Root, Options).Read(Tree); },
                           [] { return std::string("not enough memory to read the form"); });
}

namespace {
// Creates the root the text names and reads the text into it.
TComponent* ReadNewComponent(std::string_view Text, TComponent* AOwner) {
    const TFormObject tree = ParseFormText(Text);
    TClass cls = GetClass(tree.ClassName);
    if (!cls) throw EReadError(FormatReadError(tree.ClassLine, tree.ClassColumn, "class '" + tree.ClassName + "' not found"));
    if (!cls->CanCreate())
        throw EReadError(FormatReadError(tree.ClassLine, tree.ClassColumn,
                                         "class " + cls->ClassName() + " cannot be created in a form"));
    std::unique_ptr<TComponent> root;
    try {
        root.reset(cls->Create(AOwner));
    } catch (const EReadError&) {
        throw;
    } catch (const EOutOfResources&) {
        throw;  // no fault of the text, as in the reader
    } catch (const Exception& e) {
        throw EReadError(FormatReadError(tree.ClassLine, tree.ClassColumn, e.Message()));
    }
    TFormReader(root.get(), TFormReadOptions()).Read(tree);
    return root.release();
}
}  // namespace

TComponent* ReadComponent(std::string_view Text, TComponent* AOwner) {
    return OutOfMemoryAsResources([&] { return ReadNewComponent(Text, AOwner); },
                                  [] { return std::string("not enough memory to read the form"); });
}

namespace {
std::map<TClass, std::string_view>& FormTexts() {
    static std::map<TClass, std::string_view> texts;
    return texts;
}
}  // namespace

void RegisterFormText(TClass FormClass, std::string_view Text) { FormTexts()[FormClass] = Text; }

bool ReadRegisteredFormText(TComponent* Root) {
    if (!Root) return false;
    const auto text = FindFormText(Root->ClassType());
    if (!text) return false;
    ReadComponentText(*text, Root);
    return true;
}

std::optional<std::string_view> FindFormText(TClass FormClass) {
    auto it = FormTexts().find(FormClass);
    if (it == FormTexts().end()) return std::nullopt;
    return it->second;
}

}  // namespace vcl
