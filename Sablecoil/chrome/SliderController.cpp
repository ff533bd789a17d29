// SPDX-License-Identifier: MIT
// SliderController: the pointer-setting controls and their properties.
#include "SliderController.h"

#include "BitMapSliderCell.h"
#include "CellSlider.h"
#include "MainWindowOutlets.h"
#include "Model/APrefsController.h"
#include "SCSliderCell.h"

#include <QCheckBox>

#include <array>
#include <memory>

namespace {

// Binds six CellSliders and three QCheckBoxes to APrefsController properties through parallel
// tables. sSliders and sSwitches pair a member pointer into Controls with the property's key,
// getter and setter. sLooks gives each slider, at the same index, its pictures, range and
// continuity. awakeFromNib installs the cells and connects each control's change to its setter.
// propertyChanged and profileSetUp flow back through refreshControl, which sets the control whose
// key matches. fRefreshing is true while refreshControl writes to the controls, so the change
// signals those writes raise are not sent back to the setters.
struct SliderBinding {
    CellSlider* SliderController::Controls::*control;
    const char* key;
    double (*getter)(const APrefsController&);
    void (*setter)(APrefsController&, double);
};

// Switch values travel as int, with 1 for on and 0 for off, both ways.
struct SwitchBinding {
    QCheckBox* SliderController::Controls::*control;
    const char* key;
    int (*getter)(const APrefsController&);
    void (*setter)(APrefsController&, int);
};

// In the order the refresh sets them.
const std::array<SliderBinding, 6> sSliders{{
    {&SliderController::Controls::fSliderSensitivity, APrefsController::kSensitivity,
     [](const APrefsController& p) { return p.sensitivity(); },
     [](APrefsController& p, double v) { p.setSensitivity(v); }},
    {&SliderController::Controls::fMasterAccel, APrefsController::kMasterAccel,
     [](const APrefsController& p) { return p.masterAccel(); },
     [](APrefsController& p, double v) { p.setMasterAccel(v); }},
    {&SliderController::Controls::fMasterSensitivityX, APrefsController::kMasterSensitivityX,
     [](const APrefsController& p) { return p.masterSensitivityX(); },
     [](APrefsController& p, double v) { p.setMasterSensitivityX(v); }},
    {&SliderController::Controls::fMasterSensitivityY, APrefsController::kMasterSensitivityY,
     [](const APrefsController& p) { return p.masterSensitivityY(); },
     [](APrefsController& p, double v) { p.setMasterSensitivityY(v); }},
    {&SliderController::Controls::fScrollSpeed, APrefsController::kScrollWheelSpeed,
     [](const APrefsController& p) { return p.scrollWheelSpeed(); },
     [](APrefsController& p, double v) { p.setScrollWheelSpeed(v); }},
    {&SliderController::Controls::fDblClickSpeed, APrefsController::kDblClickSpeed,
     [](const APrefsController& p) { return p.dblClickSpeed(); },
     [](APrefsController& p, double v) { p.setDblClickSpeed(v); }},
}};

// A getter's nonzero result checks the box.
const std::array<SwitchBinding, 3> sSwitches{{
    {&SliderController::Controls::fMasterSensitivityOn, APrefsController::kMasterSensitivityOn,
     [](const APrefsController& p) { return p.masterSensitivityOn(); },
     [](APrefsController& p, int v) { p.setMasterSensitivityOn(v); }},
    {&SliderController::Controls::fMasterAccelOn, APrefsController::kMasterAccelOn,
     [](const APrefsController& p) { return p.masterAccelOn(); },
     [](APrefsController& p, int v) { p.setMasterAccelOn(v); }},
    {&SliderController::Controls::fOTFSOnScreenOn, APrefsController::kOtfsOnScreen,
     [](const APrefsController& p) { return p.otfsOnScreen(); },
     [](APrefsController& p, int v) { p.setOtfsOnScreen(v); }},
}};

// levelBar selects a BitMapSliderCell in place of an SCSliderCell.
struct SliderLook {
    const char* bar;  // bar picture, or the full picture of a level bar
    const char* knob; // knob picture, or the empty picture of a level bar
    bool levelBar;
    double minValue;
    double maxValue;
    bool continuous;
};

// awakeFromNib reads this table by the index of sSliders, so both tables must keep the same order
// and the same count.
const std::array<SliderLook, 6> sLooks{{
    {"SliderBarSensitivity", "Knob", false, SliderController::kSensitivityMin,
     SliderController::kSensitivityMax, false},
    {"SliderBarMasterAccel", "Knob", false, SliderController::kAccelMin,
     SliderController::kAccelMax, false},
    {"SliderBarMasterSensX", "smallKnob", false, SliderController::kSensitivityMin,
     SliderController::kSensitivityMax, false},
    {"SliderBarMasterSensY", "smallKnobPointsLeft", false, SliderController::kSensitivityMin,
     SliderController::kSensitivityMax, false},
    {"HorizontalFull", "HorizontalEmpty", true, SliderController::kScrollSpeedMin,
     SliderController::kScrollSpeedMax, true},
    {"HorizontalFull", "HorizontalEmpty", true, SliderController::kDblClickMin,
     SliderController::kDblClickMax, true},
}};

} // namespace

// Copies the nine pointers. Any of them may be null, and every loop below skips a null control.
SliderController::Controls SliderController::controlsOf(const MainWindowOutlets& outlets) {
    Controls c;
    c.fSliderSensitivity = outlets.fSliderSensitivity;
    c.fMasterAccel = outlets.fMasterAccel;
    c.fMasterSensitivityX = outlets.fMasterSensitivityX;
    c.fMasterSensitivityY = outlets.fMasterSensitivityY;
    c.fScrollSpeed = outlets.fScrollSpeed;
    c.fDblClickSpeed = outlets.fDblClickSpeed;
    c.fMasterSensitivityOn = outlets.fMasterSensitivityOn;
    c.fMasterAccelOn = outlets.fMasterAccelOn;
    c.fOTFSOnScreenOn = outlets.fOTFSOnScreenOn;
    return c;
}

// prefs may be null. Then no control writes a setting, and setupSliders and refreshControl return
// at once.
SliderController::SliderController(APrefsController* prefs, const Controls& controls,
                                   QObject* parent)
    : QObject(parent), fPrefsControl(prefs), fControls(controls) {}

void SliderController::awakeFromNib() {
    // The same index i selects both the binding and its look.
    for (std::size_t i = 0; i < sSliders.size(); ++i) {
        CellSlider* slider = fControls.*(sSliders[i].control);
        if (slider == nullptr) {
            continue;
        }
        const SliderLook& look = sLooks[i];
        if (look.levelBar) {
            // A level bar is drawn from a full and an empty picture, in place of a bar and a knob.
            slider->setCell(std::make_unique<BitMapSliderCell>(look.bar, look.knob));
        } else {
            slider->setCell(std::make_unique<SCSliderCell>(look.bar, look.knob));
        }
        slider->setDoubleRange(look.minValue, look.maxValue);
        slider->setContinuous(look.continuous);
        // The lambda captures a copy of the binding, so it keeps its getter and setter after the
        // loop moves on.
        const SliderBinding binding = sSliders[i];
        connect(slider, &CellSlider::doubleValueChanged, this, [this, binding](double value) {
            // Changes raised by refreshControl's own setDoubleValue are ignored here, so the value
            // is not written straight back to the preferences.
            if (!fRefreshing && fPrefsControl != nullptr) {
                binding.setter(*fPrefsControl, value);
            }
        });
    }
    for (const SwitchBinding& binding : sSwitches) {
        QCheckBox* box = fControls.*(binding.control);
        if (box == nullptr) {
            continue;
        }
        connect(box, &QCheckBox::toggled, this, [this, binding](bool on) {
            if (!fRefreshing && fPrefsControl != nullptr) {
                // The checkbox's bool becomes the int that the setter takes.
                binding.setter(*fPrefsControl, on ? 1 : 0);
            }
        });
    }
    if (fPrefsControl != nullptr) {
        // propertyChanged carries the key. refreshControl ignores any key that is not in the
        // tables.
        connect(fPrefsControl, &APrefsController::propertyChanged, this,
                &SliderController::refreshControl);
        // A new profile can change every property, so each key is refreshed in turn.
        connect(fPrefsControl, &APrefsController::profileSetUp, this, [this] {
            for (const SliderBinding& binding : sSliders) {
                refreshControl(QString::fromLatin1(binding.key));
            }
            for (const SwitchBinding& binding : sSwitches) {
                refreshControl(QString::fromLatin1(binding.key));
            }
        });
    }
}

void SliderController::setupSliders() {
    if (fPrefsControl == nullptr) {
        return;
    }
    APrefsController& p = *fPrefsControl;
    for (const SliderBinding& binding : sSliders) {
        // Writes back the value just read, so each setter runs once per property.
        binding.setter(p, binding.getter(p));
    }
    for (const SwitchBinding& binding : sSwitches) {
        binding.setter(p, binding.getter(p));
    }
    // The setters announce their keys; refresh anyway, so that the controls
    // show the values even where a setter stores nothing new.
    for (const SliderBinding& binding : sSliders) {
        refreshControl(QString::fromLatin1(binding.key));
    }
    for (const SwitchBinding& binding : sSwitches) {
        refreshControl(QString::fromLatin1(binding.key));
    }
}

void SliderController::refreshControl(const QString& key) {
    if (fPrefsControl == nullptr) {
        return;
    }
    // Set before the writes and cleared after them; the lambdas in awakeFromNib check it to drop
    // the signals these writes emit.
    fRefreshing = true;
    for (const SliderBinding& binding : sSliders) {
        CellSlider* slider = fControls.*(binding.control);
        if (slider != nullptr && key == QLatin1String(binding.key)) {
            // Only the control whose key matches is set. Keys are compared as Latin-1 text.
            slider->setDoubleValue(binding.getter(*fPrefsControl));
        }
    }
    for (const SwitchBinding& binding : sSwitches) {
        QCheckBox* box = fControls.*(binding.control);
        if (box != nullptr && key == QLatin1String(binding.key)) {
            box->setChecked(binding.getter(*fPrefsControl) != 0);
        }
    }
    fRefreshing = false;
}
