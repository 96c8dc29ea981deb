#include "vcl/classes/FormWriter.h"

#include <cmath>
#include <optional>

#include "vcl/classes/Collection.h"
#include "vcl/classes/FormReader.h"
#include "vcl/classes/FormText.h"
#include "vcl/system/ScopeExit.h"

namespace vcl {

class TFormWriter {
public:
    explicit TFormWriter(TComponent* root) : FRoot(root) {}

    // Writes the root and everything nested in it.
    TFormObject WriteRoot() {
        TComponent::TChildLists lists;
        const TChildListsInUse inUse(FRoot, lists);
        return WriteObject(FRoot);
    }

    // Writes `comp` as an object of the given kind. A frame embedded in the
    // form is written `inline`, and the components of its own stored form
    // as `inherited` objects holding their values.
    TFormObject WriteObject(TComponent* comp, TFormObjectKind kind = okObject) {
        // csWriting is set while the component is written, however that ends.
        const bool wasWriting = comp->ComponentState().Contains(csWriting);
        comp->Include(csWriting);
        TScopeExit writing([&] {
            if (!wasWriting) comp->Exclude(csWriting);
        });
        const bool isFrame = comp != FRoot && FindFormText(comp->ClassType()).has_value();
        TFormObject node;
        node.Kind = isFrame && kind == okObject ? okInline : kind;
        node.Name = comp->Name();
        node.ClassName = comp->ClassName();
        WriteProperties(comp, "", node.Properties, 0);
        TComponent::TChildLists frameLists;
        std::optional<TChildListsInUse> frameListsInUse;
        if (isFrame) {
            frameListsInUse.emplace(comp, frameLists);
            FFrames.push_back(comp);
        }
        TScopeExit pop([&] {
            if (isFrame) FFrames.pop_back();
        });
        for (TComponent* frame : FFrames)
            comp->GetChildren([&](TComponent* child) { node.Children.push_back(WriteObject(child, okInherited)); },
                              frame);
        comp->GetChildren([&](TComponent* child) { node.Children.push_back(WriteObject(child)); }, FRoot);
        return node;
    }

private:
    // The default GetChildren walks all of a root's components for each
    // component it is asked about. While a root is written it answers from
    // `lists`, made here in one walk: each component of the root under its
    // parent, or under the root when it has none.
    class TChildListsInUse {
    public:
        TChildListsInUse(TComponent* root, TComponent::TChildLists& lists) : FRoot(root) {
            if (root->FWrittenChildren) return;  // made already by an enclosing write of the same root
            for (TComponent* c : root->FComponents) {
                TComponent* under = c->HasParent() ? c->GetParentComponent() : root;
                if (under) lists[under].push_back(c);
            }
            root->FWrittenChildren = &lists;
            FSet = true;
        }
        ~TChildListsInUse() {
            if (FSet) FRoot->FWrittenChildren = nullptr;
        }
        TChildListsInUse(const TChildListsInUse&) = delete;
        TChildListsInUse& operator=(const TChildListsInUse&) = delete;

    private:
        TComponent* FRoot;
        bool FSet = false;
    };

    // How the reader finds `target` again: the root by its name, what the
    // root owns by the component's name, what an embedded frame owns as
    // Frame1.Label1; nothing for a component outside the form.
    std::optional<std::string> ReferenceName(const TComponent* target) const {
        if (!target) return std::nullopt;
        if (target == FRoot) return FRoot->Name().empty() ? std::nullopt : std::optional(FRoot->Name());
        std::string path;
        for (const TComponent* c = target; c != FRoot; c = c->Owner()) {
            if (!c || c->Name().empty()) return std::nullopt;
            path = path.empty() ? c->Name() : c->Name() + "." + path;
        }
        return path;
    }

    // Sub-objects that lead back to an object already being written would
    // never end; they stop here.
    static constexpr int kMaxSubObjectDepth = 16;

    void WriteProperties(TPersistent* obj, const std::string& prefix, std::vector<TFormProperty>& out, int depth) {
        if (depth > kMaxSubObjectDepth)
            throw EInvalidOperation("sub-objects nested too deeply at " + prefix);
        for (const auto& p : obj->ClassType()->Properties()) {
            if (!p->IsStored(obj)) continue;
            const std::string name = prefix + p->Name();
            const TTypeInfo* type = p->PropType();
            switch (p->Kind()) {
                case TTypeKind::Integer: {
                    if (p->IsDefaultValue(obj)) break;
                    const std::int64_t v = p->GetOrd(obj);
                    auto ident = type->Idents() ? type->Idents()->IntToIdent(v) : std::nullopt;
                    out.push_back({name, ident ? TFormValue::Ident(*ident) : TFormValue::Integer(v)});
                    break;
                }
                case TTypeKind::Enumeration: {
                    if (p->IsDefaultValue(obj)) break;
                    const std::int64_t v = p->GetOrd(obj);
                    out.push_back({name, type->InRange(v) ? TFormValue::Ident(type->EnumNames()[static_cast<std::size_t>(v)])
                                                          : TFormValue::Integer(v)});
                    break;
                }
                case TTypeKind::Set: {
                    if (p->IsDefaultValue(obj)) break;
                    const auto bits = static_cast<std::uint64_t>(p->GetOrd(obj));
                    const auto& names = type->ElementType()->EnumNames();
                    std::vector<std::string> elements;
                    for (std::size_t i = 0; i < names.size(); ++i)
                        if (bits & (std::uint64_t(1) << i)) elements.push_back(names[i]);
                    out.push_back({name, TFormValue::Set(std::move(elements))});
                    break;
                }
                case TTypeKind::String:
                    if (!p->IsDefaultValue(obj)) out.push_back({name, TFormValue::String(p->GetStr(obj))});
                    break;
                case TTypeKind::Float: {
                    if (p->IsDefaultValue(obj)) break;
                    const double v = p->GetFloat(obj);
                    if (!std::isfinite(v))
                        throw EInvalidOperation("cannot store " + name + ": its value is not a finite number");
                    out.push_back({name, TFormValue::Float(v)});
                    break;
                }
                case TTypeKind::Class: {
                    TPersistent* value = p->GetObject(obj);
                    if (!value) break;
                    TClass cls = type->ClassType();
                    if (cls && cls->IsComponentClass()) {
                        if (auto path = ReferenceName(dynamic_cast<TComponent*>(value)))
                            out.push_back({name, TFormValue::Ident(*path)});
                    } else if (auto* collection = dynamic_cast<TCollection*>(value)) {
                        if (collection->Count() == 0) break;
                        std::vector<TFormCollectionItem> items(static_cast<std::size_t>(collection->Count()));
                        for (int i = 0; i < collection->Count(); ++i)
                            WriteProperties(collection->Items(i), "", items[static_cast<std::size_t>(i)].Properties,
                                            depth + 1);
                        out.push_back({name, TFormValue::Collection(std::move(items))});
                    } else {
                        WriteProperties(value, name + ".", out, depth + 1);
                    }
                    break;
                }
                case TTypeKind::Method: {
                    const TMethod m = p->GetMethod(obj);
                    if (!m.Assigned() || m.Data != FRoot) break;
                    if (const TMethodInfo* info = FRoot->ClassType()->FindMethodByCode(m))
                        out.push_back({name, TFormValue::Ident(info->Name())});
                    break;
                }
            }
        }
        TFiler filer;
        obj->DefineProperties(filer);
        for (const auto& d : filer.Definitions())
            if (d.HasData && d.Write) out.push_back({prefix + d.Name, d.Write()});
    }

    TComponent* FRoot;
    std::vector<TComponent*> FFrames;  // the embedded frames being written, outermost first
};

std::string WriteComponentText(TComponent* Root) {
    if (!Root) throw EInvalidOperation("cannot write nil as form text");
    return FormatFormText(TFormWriter(Root).WriteRoot());
}

}  // namespace vcl
