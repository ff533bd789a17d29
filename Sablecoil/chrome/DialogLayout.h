// SPDX-License-Identifier: MIT
// DialogLayout: builds the six small modal windows (start-up notice,
// configuration, resolution-switch target, profile-switch target,
// confirmation, click warning), each a CustomWindow on its own picture, with
// its buttons placed, named for accessibility and labelled by key. It
// connects no action: the dialog controller wires them.
#pragma once

#include "DialogOutlets.h"

class DialogLayout {
public:
    DialogLayout();
    ~DialogLayout();

    DialogLayout(const DialogLayout&) = delete;
    DialogLayout& operator=(const DialogLayout&) = delete;

    // The windows belong to this object and are deleted with it.
    const DialogOutlets& outlets() const { return fOutlets; }

private:
    void buildStartup();
    void buildConfig();
    void buildSettings();
    void buildSwitch();
    void buildConfirm();
    void buildClickWarn();

    DialogOutlets fOutlets;
};
