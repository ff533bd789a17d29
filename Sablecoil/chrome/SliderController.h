// SPDX-License-Identifier: MIT
// SliderController: the six sliders and three switches of the pointer
// settings in the main window's left drawers. It gives the sliders their
// picture cells, ranges and continuity once, keeps every control showing the
// preferences controller's property it edits (whoever changed it), and hands
// a user's change to the property's setter.
#pragma once

#include "Model/APrefsController.h"

#include <QObject>
#include <QString>

class CellSlider;
class QCheckBox;
struct MainWindowOutlets;

class SliderController : public QObject {
    Q_OBJECT

public:
    struct Controls {
        CellSlider* fSliderSensitivity = nullptr;
        CellSlider* fMasterAccel = nullptr;
        CellSlider* fMasterSensitivityX = nullptr;
        CellSlider* fMasterSensitivityY = nullptr;
        CellSlider* fScrollSpeed = nullptr;
        CellSlider* fDblClickSpeed = nullptr;
        QCheckBox* fMasterSensitivityOn = nullptr;
        QCheckBox* fMasterAccelOn = nullptr;
        QCheckBox* fOTFSOnScreenOn = nullptr;
    };

    // Value ranges of the sliders: the settings model's.
    static constexpr double kSensitivityMin = APrefsController::kSensitivityMin;
    static constexpr double kSensitivityMax = APrefsController::kSensitivityMax;
    static constexpr double kAccelMin = APrefsController::kAccelMin;
    static constexpr double kAccelMax = APrefsController::kAccelMax;
    static constexpr double kScrollSpeedMin = APrefsController::kScrollSpeedMin;
    static constexpr double kScrollSpeedMax = APrefsController::kScrollSpeedMax;
    static constexpr double kDblClickMin = APrefsController::kDblClickMin;
    static constexpr double kDblClickMax = APrefsController::kDblClickMax;

    static Controls controlsOf(const MainWindowOutlets& outlets);

    SliderController(APrefsController* prefs, const Controls& controls, QObject* parent = nullptr);

    // Installs the cells, ranges and continuity, and connects the controls
    // both ways (done once, at window load).
    void awakeFromNib();

    // Sets each property to its own current value, so that every control
    // shows the current profile (and the settings count as changed).
    void setupSliders();

    // Shows the property of key (as stored) in its control; any other key is ignored.
    void refreshControl(const QString& key);

private:
    APrefsController* fPrefsControl;
    Controls fControls;
    bool fRefreshing = false;
};
