#include "vcl/classes/FormReader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "vcl/classes/ClassRegistry.h"
#include "vcl/classes/FormText.h"

namespace vcl {

namespace {

// A read error that already names its place in the text.
class EPlacedReadError : public EReadError {
    using EReadError::EReadError;
};

// Watches the components a read creates, so that a component a property
// writer frees on the way is neither touched nor freed again.
class TCreatedList : public TComponent {
public:
    TCreatedList() : TComponent(nullptr) {}
    ~TCreatedList() override {
        for (TComponent* c : items) RemoveFreeNotification(c);
    }
    void Add(TComponent* c) {
        items.push_back(c);
        FreeNotification(c);
    }
    bool Alive(const TComponent* c) const { return std::find(items.begin(), items.end(), c) != items.end(); }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        if (Operation == opRemove) items.erase(std::remove(items.begin(), items.end(), AComponent), items.end());
        TComponent::Notification(AComponent, Operation);
    }
    std::vector<TComponent*> items;
};

}  // namespace

class TFormReader {
public:
    explicit TFormReader(TComponent* root) : root_(root) {}

    void Read(const TFormObject& tree) {
        root_->Include(csLoading);
        root_->Include(csReading);
        try {
            ReadRoot(tree);
        } catch (...) {
            // Last created first, as an owner frees them.
            while (!created_.items.empty()) delete created_.items.back();
            root_->Exclude(csReading);
            root_->Exclude(csLoading);
            throw;
        }
    }

private:
    struct TFixup {
        TComponent* Component;   // the component whose property (or sub-object's) refers
        TPersistent* Instance;   // the object holding the property
        const TPropInfo* Prop;
        std::string Path;
        std::string Target;
        int Line, Column;
    };

    [[noreturn]] static void Fail(int line, int col, const std::string& msg) {
        throw EPlacedReadError(FormatReadError(line, col, msg));
    }

    void ReadRoot(const TFormObject& tree) {
        if (!SameText(tree.ClassName, root_->ClassName()))
            Fail(tree.ClassLine, tree.ClassColumn,
                 "the text is for a " + tree.ClassName + ", not a " + root_->ClassName());
        if (!tree.Name.empty()) Guard(tree.NameLine, tree.NameColumn, "", [&] { root_->SetName(UniqueRootName(tree.Name)); });
        ReadBody(root_, tree);
        root_->Exclude(csReading);
        ResolveFixups();
        std::vector<TComponent*> loaded{root_};
        loaded.insert(loaded.end(), created_.items.begin(), created_.items.end());
        for (TComponent* c : loaded) {
            if (c != root_ && !created_.Alive(c)) continue;
            Guard(tree.Line, tree.Column, "", [&] { c->Loaded(); });
        }
    }

    // A second form of one class in one owner gets Form1_1, Form1_2, ...
    std::string UniqueRootName(const std::string& name) const {
        TComponent* owner = root_->Owner();
        if (!owner) return name;
        std::string candidate = name;
        for (int i = 1; owner->FindComponent(candidate) && owner->FindComponent(candidate) != root_; ++i)
            candidate = name + "_" + std::to_string(i);
        return candidate;
    }

    void ReadBody(TComponent* comp, const TFormObject& node) {
        for (const TFormProperty& p : node.Properties) ApplyProperty(comp, p);
        for (const TFormObject& child : node.Children) ReadObject(child, comp);
    }

    TClass LookUpClass(const std::string& name) const {
        for (const auto& f : root_->ClassType()->Fields()) {
            TClass c = f->FieldClass();
            if (c && SameText(c->ClassName(), name)) return c;
        }
        return GetClass(name);
    }

    void ReadObject(const TFormObject& node, TComponent* parent) {
        TClass cls = LookUpClass(node.ClassName);
        if (!cls) Fail(node.ClassLine, node.ClassColumn, "class '" + node.ClassName + "' not found");
        if (!cls->CanCreate())
            Fail(node.ClassLine, node.ClassColumn, "class " + cls->ClassName() + " cannot be created in a form");
        if (!node.Name.empty()) {
            if (root_->FindComponent(node.Name) || SameText(node.Name, root_->Name()))
                Fail(node.NameLine, node.NameColumn, "duplicate component name '" + node.Name + "'");
            if (const TFieldInfo* field = root_->ClassType()->FindField(node.Name)) {
                TClass fieldClass = field->FieldClass();
                if (!cls->InheritsFrom(fieldClass))
                    Fail(node.ClassLine, node.ClassColumn,
                         "'" + node.Name + "' is a " + cls->ClassName() + ", but field " + field->Name() +
                             " of " + root_->ClassName() + " holds a " + fieldClass->ClassName());
            }
        }
        TComponent* comp = nullptr;
        Guard(node.ClassLine, node.ClassColumn, "", [&] { comp = cls->Create(root_); });
        // The constructor may have handed the component elsewhere; it is
        // ours to free until the read succeeds.
        created_.Add(comp);
        comp->Include(csLoading);
        comp->Include(csReading);
        Guard(node.NameLine, node.NameColumn, "", [&] { comp->SetName(node.Name); });
        Guard(node.Line, node.Column, "", [&] { comp->SetParentComponent(parent); });
        ReadBody(comp, node);
        if (created_.Alive(comp)) comp->Exclude(csReading);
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

    void ApplyProperty(TComponent* comp, const TFormProperty& p) {
        TPersistent* obj = comp;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = p.Name.find('.', start);
            const std::string seg = p.Name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            const TPropInfo* info = obj->ClassType()->FindProperty(seg);
            if (dot == std::string::npos) {
                if (info) {
                    SetValue(comp, obj, info, p);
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
            start = dot + 1;
        }
    }

    void SetValue(TComponent* comp, TPersistent* obj, const TPropInfo* info, const TFormProperty& p) {
        const TFormValue& v = p.Value;
        const TTypeInfo* type = info->PropType();
        const int line = v.Line, col = v.Column;
        auto mismatch = [&](const std::string& expected) {
            Fail(line, col, "expected " + expected + " for " + p.Name + " but found " + v.Describe());
        };
        const bool isObject = info->Kind() == TTypeKind::Class;
        const bool isSubObject = isObject && !(type->ClassType() && type->ClassType()->IsComponentClass());
        if (isSubObject)
            Fail(p.Line, p.Column,
                 p.Name + " is an object; store its properties as " + p.Name + ".<property>");
        if (!info->Writable()) Fail(p.Line, p.Column, "property '" + info->Name() + "' is read-only");

        switch (info->Kind()) {
            case TTypeKind::Integer: {
                std::int64_t value = v.Int;
                if (v.Kind == TFormValue::vkIdent) {
                    auto named = type->Idents() ? type->Idents()->IdentToInt(v.Str) : std::nullopt;
                    if (!named) {
                        if (type->Idents()) Fail(line, col, "'" + v.Str + "' is not a valid " + type->Name());
                        mismatch("an integer");
                    }
                    value = *named;
                } else if (v.Kind != TFormValue::vkInteger) {
                    mismatch(type->Idents() ? "an integer or a " + type->Name() + " name" : "an integer");
                }
                if (!type->InRange(value))
                    Fail(line, col, "value " + std::to_string(value) + " out of range for " + type->Name());
                Guard(line, col, p.Name, [&] { info->SetOrd(obj, value); });
                return;
            }
            case TTypeKind::Enumeration: {
                if (v.Kind != TFormValue::vkIdent) mismatch("a " + type->Name() + " value");
                const std::int64_t value = type->EnumValue(v.Str);
                if (value < 0) Fail(line, col, "'" + v.Str + "' is not a value of " + type->Name());
                Guard(line, col, p.Name, [&] { info->SetOrd(obj, value); });
                return;
            }
            case TTypeKind::Set: {
                if (v.Kind != TFormValue::vkSet) mismatch("a set");
                const TTypeInfo* element = type->ElementType();
                std::uint64_t bits = 0;
                for (std::size_t i = 0; i < v.Names.size(); ++i) {
                    const std::string& name = v.Names[i];
                    const std::int64_t e = element->EnumValue(name);
                    const auto at = i < v.NamePlaces.size() ? v.NamePlaces[i] : std::pair<int, int>(line, col);
                    if (e < 0) Fail(at.first, at.second, "'" + name + "' is not a value of " + element->Name());
                    bits |= std::uint64_t(1) << e;
                }
                Guard(line, col, p.Name, [&] { info->SetOrd(obj, static_cast<std::int64_t>(bits)); });
                return;
            }
            case TTypeKind::String: {
                if (v.Kind != TFormValue::vkString) mismatch("a string");
                if (type->MaxLength() && v.Str.size() > type->MaxLength())
                    Fail(line, col, "string of " + std::to_string(v.Str.size()) + " characters too long for " +
                                        type->Name() + " (at most " + std::to_string(type->MaxLength()) + ")");
                Guard(line, col, p.Name, [&] { info->SetStr(obj, v.Str); });
                return;
            }
            case TTypeKind::Class: {
                if (v.Kind != TFormValue::vkIdent) mismatch("a component name");
                if (SameText(v.Str, "nil")) {
                    Guard(line, col, p.Name, [&] { info->SetObject(obj, nullptr); });
                    return;
                }
                fixups_.push_back({comp, obj, info, p.Name, v.Str, line, col});
                return;
            }
            case TTypeKind::Method: {
                if (v.Kind != TFormValue::vkIdent) mismatch("a method name");
                if (SameText(v.Str, "nil")) {
                    Guard(line, col, p.Name, [&] { info->SetMethod(obj, TMethod()); });
                    return;
                }
                const TMethodInfo* m = root_->ClassType()->FindMethod(v.Str);
                if (!m) Fail(line, col, "no method '" + v.Str + "' in " + root_->ClassName());
                bool fits = false;
                Guard(line, col, p.Name, [&] { fits = info->SetMethod(obj, m->Bind(root_)); });
                if (!fits)
                    Fail(line, col, "method '" + m->Name() + "' does not fit " + p.Name + " (" + type->Name() + ")");
                return;
            }
        }
    }

    void ResolveFixups() {
        for (const TFixup& f : fixups_) {
            if (f.Component != root_ && !created_.Alive(f.Component)) continue;
            TComponent* target = nullptr;
            if (SameText(f.Target, root_->Name())) target = root_;
            else if (f.Target.find('.') == std::string::npos) target = root_->FindComponent(f.Target);
            if (!target) Fail(f.Line, f.Column, "unresolved reference '" + f.Target + "' in " + f.Path);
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

    TComponent* root_;
    TCreatedList created_;
    std::vector<TFixup> fixups_;
};

void ReadComponentText(std::string_view Text, TComponent* Root) {
    if (!Root) throw EReadError("cannot read form text into nil");
    const TFormObject tree = ParseFormText(Text);
    TFormReader(Root).Read(tree);
}

TComponent* ReadComponent(std::string_view Text, TComponent* AOwner) {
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
    } catch (const Exception& e) {
        throw EReadError(FormatReadError(tree.ClassLine, tree.ClassColumn, e.Message()));
    }
    TFormReader(root.get()).Read(tree);
    return root.release();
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
