// SPDX-License-Identifier: MIT
// MainWindowLayout: builds the main window: the translucent CustomWindow, the
// body's background, the three drawers and every control placed on the
// artwork, with accessible names and roles and the texts by key. It connects
// no action: the window's controller wires the controls it gets from outlets().
#pragma once

#include "MainWindowOutlets.h"
#include "MenuController.h"

#include <QPoint>
#include <QRect>

class MainWindowLayout {
public:
    // Geometry of the window: the body lies where the widest left drawer
    // (300) and the right drawer (200) fit beside it.
    static constexpr int kMargin = 12;
    static constexpr int kBodyWidth = 640;
    static constexpr int kBodyHeight = 420;
    static constexpr int kLeftRoom = 300;
    static constexpr int kRightRoom = 200;
    static constexpr int kLeftDrawerHeight = 406;
    static constexpr int kRightDrawerHeight = 399;

    // The view of the input labels (in the body) and where its menu view
    // rests, covering the seven labels.
    static constexpr QRect kInputMenuArea{150, 56, 340, 310};
    static constexpr QRect kInputMenuRest{148, 24, 184, 255};
    static constexpr int kInputLabelX = 156;
    static constexpr int kInputRowPitch = 36;
    // Where the drawer's menu view rests in the drawer (counted from its
    // bottom edge), covering the four labels of the command and key menus.
    static constexpr int kDrawerMenuRestX = 30;
    static constexpr int kDrawerMenuRestFromBottom = 143;
    static constexpr int kDrawerMenuRestWidth = 137;
    static constexpr int kDrawerMenuRestHeight = 103;
    static constexpr int kDrawerRowPitch = 25;
    static QRect drawerMenuRest(int drawerHeight);

    MainWindowLayout();
    ~MainWindowLayout() = default;

    MainWindowLayout(const MainWindowLayout&) = delete;
    MainWindowLayout& operator=(const MainWindowLayout&) = delete;

    // The controls; the window belongs to the caller (delete outlets().mainWindow,
    // or give it a parent-less owner), everything else belongs to the window.
    const MainWindowOutlets& outlets() const { return fOutlets; }

    // The labels and menu views the assignment menus drive.
    MenuController::Fields menuFields() const;

    // The body's rectangle in window coordinates.
    static QRect bodyRect();

private:
    void buildBody();
    void buildRightDrawer();
    void buildLeftDrawer();
    void buildLeftLeftDrawer();

    MainWindowOutlets fOutlets;
};
