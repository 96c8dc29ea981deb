// A test fixture with one form made from its stored form and shown on a
// fresh virtual screen, the first paint done: where the tests of a form's
// controls start. A fixture of a folder's tests derives from it and adds
// the reads its tests share.
#pragma once

#include <gtest/gtest.h>

#include "HeadlessScreen.h"
#include "vcl/forms/Application.h"

namespace gadget::test {

template <class TFormClass>
struct TShownForm : testing::Test {
    THeadlessScreen screen;
    TFormClass* form = nullptr;

    TShownForm() {
        vcl::Application->CreateForm(form);
        form->Show();
        screen.ProcessMessages();
    }
};

}  // namespace gadget::test
