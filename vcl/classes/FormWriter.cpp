#include "vcl/classes/FormWriter.h"

#include "vcl/classes/FormText.h"

namespace vcl {

class TFormWriter {
public:
    explicit TFormWriter(TComponent* root) : root_(root) {}

    TFormObject WriteObject(TComponent* comp) {
        const bool wasWriting = comp->ComponentState().Contains(csWriting);
        comp->Include(csWriting);
        TFormObject node;
        try {
            node.Name = comp->Name();
            node.ClassName = comp->ClassName();
            WriteProperties(comp, "", node.Properties, 0);
            comp->GetChildren([&](TComponent* child) { node.Children.push_back(WriteObject(child)); }, root_);
        } catch (...) {
            if (!wasWriting) comp->Exclude(csWriting);
            throw;
        }
        if (!wasWriting) comp->Exclude(csWriting);
        return node;
    }

private:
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
                case TTypeKind::Class: {
                    TPersistent* value = p->GetObject(obj);
                    if (!value) break;
                    TClass cls = type->ClassType();
                    if (cls && cls->IsComponentClass()) {
                        auto* target = dynamic_cast<TComponent*>(value);
                        // Only what the reader can find again: the root and what it owns.
                        if (target == root_ && !root_->Name().empty())
                            out.push_back({name, TFormValue::Ident(root_->Name())});
                        else if (target && target->Owner() == root_ && !target->Name().empty())
                            out.push_back({name, TFormValue::Ident(target->Name())});
                    } else {
                        WriteProperties(value, name + ".", out, depth + 1);
                    }
                    break;
                }
                case TTypeKind::Method: {
                    const TMethod m = p->GetMethod(obj);
                    if (!m.Assigned() || m.Data != root_) break;
                    if (const TMethodInfo* info = root_->ClassType()->FindMethodByCode(m))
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

    TComponent* root_;
};

std::string WriteComponentText(TComponent* Root) {
    if (!Root) throw EInvalidOperation("cannot write nil as form text");
    return FormatFormText(TFormWriter(Root).WriteObject(Root));
}

}  // namespace vcl
