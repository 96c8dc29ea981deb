// TScreen: the screen the program runs on (its size in pixels) and the
// forms it shows. There is one, Screen.
#pragma once

#include <vector>

#include "vcl/classes/Component.h"

namespace vcl {

class TForm;

class TScreen : public TComponent {
    VCL_CLASS(TScreen, TComponent)
public:
    explicit TScreen(TComponent* AOwner);

    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    int FormCount() const { return int(FForms.size()); }
    TForm* Forms(int Index) const { return FForms[std::size_t(Index)]; }
    // The form whose window is active, or nullptr.
    TForm* ActiveForm() const;

    void AddForm(TForm* Form);
    void RemoveForm(TForm* Form);

private:
    std::vector<TForm*> FForms;
};

// The screen object, made on first use.
TScreen& ScreenInstance();
struct TScreenRef {
    TScreen* operator->() const { return &ScreenInstance(); }
    TScreen& operator*() const { return ScreenInstance(); }
    operator TScreen*() const { return &ScreenInstance(); }
};
inline constexpr TScreenRef Screen{};

}  // namespace vcl
