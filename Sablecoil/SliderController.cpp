// SliderController: the pointer-setting controls and their properties.
#include "SliderController.h"

#include "APrefsController.h"
#include "BitMapSliderCell.h"
#include "CellSlider.h"
#include "MainWindowOutlets.h"
#include "SCSliderCell.h"

#include <QCheckBox>

#include <array>
#include <memory>

namespace {

// Ties one slider member of Controls (a pointer to member) to its property key and to the
// preferences controller's getter and setter (member function pointers), so that the loops below
// treat all six sliders alike.
struct SliderBinding {
    CellSlider* SliderController::Controls::*control;
    const char* key;
    double (APrefsController::*getter)() const;
    void (APrefsController::*setter)(double);
};

// Like SliderBinding, but for check boxes with int properties: a checked box writes 1, an
// unchecked box writes 0, and any nonzero value shows the box as checked.
struct SwitchBinding {
    QCheckBox* SliderController::Controls::*control;
    const char* key;
    int (APrefsController::*getter)() const;
    void (APrefsController::*setter)(int);
};

// In the order the refresh sets them.
const std::array<SliderBinding, 6> sSliders{{
    {&SliderController::Controls::fSliderSensitivity, APrefsController::kSensitivity,
     &APrefsController::sensitivity, &APrefsController::setSensitivity},
    {&SliderController::Controls::fMasterAccel, APrefsController::kMasterAccel,
     &APrefsController::masterAccel, &APrefsController::setMasterAccel},
    {&SliderController::Controls::fMasterSensitivityX, APrefsController::kMasterSensitivityX,
     &APrefsController::masterSensitivityX, &APrefsController::setMasterSensitivityX},
    {&SliderController::Controls::fMasterSensitivityY, APrefsController::kMasterSensitivityY,
     &APrefsController::masterSensitivityY, &APrefsController::setMasterSensitivityY},
    {&SliderController::Controls::fScrollSpeed, APrefsController::kScrollWheelSpeed,
     &APrefsController::scrollWheelSpeed, &APrefsController::setScrollWheelSpeed},
    {&SliderController::Controls::fDblClickSpeed, APrefsController::kDblClickSpeed,
     &APrefsController::dblClickSpeed, &APrefsController::setDblClickSpeed},
}};

// Refreshes and setupSliders visit these three after the six sliders, in this order.
const std::array<SwitchBinding, 3> sSwitches{{
    {&SliderController::Controls::fMasterSensitivityOn, APrefsController::kMasterSensitivityOn,
     &APrefsController::masterSensitivityOn, &APrefsController::setMasterSensitivityOn},
    {&SliderController::Controls::fMasterAccelOn, APrefsController::kMasterAccelOn,
     &APrefsController::masterAccelOn, &APrefsController::setMasterAccelOn},
    {&SliderController::Controls::fOTFSOnScreenOn, APrefsController::kOtfsOnScreen,
     &APrefsController::otfsOnScreen, &APrefsController::setOtfsOnScreen},
}};

// The look and behaviour of one slider; levelBar chooses a BitMapSliderCell, otherwise an
// SCSliderCell draws bar and knob.
struct SliderLook {
    const char* bar;  // bar picture, or the full picture of a level bar
    const char* knob; // knob picture, or the empty picture of a level bar
    bool levelBar;
    double minValue;
    double maxValue;
    bool continuous;
};

// Must stay index-aligned with sSliders: awakeFromNib pairs sLooks[i] with sSliders[i], so
// reordering one table without the other gives a slider another slider's pictures and range.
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

// Copies the nine control pointers from the window's outlets; a null outlet stays null and is
// skipped by every loop that uses Controls.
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

// prefs may be null: the controls still get their cells and connections, but no value is written
// to or read from a preferences controller.
SliderController::SliderController(APrefsController* prefs, const Controls& controls,
                                   QObject* parent)
    : QObject(parent), fPrefsControl(prefs), fControls(controls) {}

// Precondition: call once; a second call installs new cells and adds a second connection per
// control, so each user change would reach its setter twice.
void SliderController::awakeFromNib() {
    for (std::size_t i = 0; i < sSliders.size(); ++i) {
        CellSlider* slider = fControls.*(sSliders[i].control);
        // A missing slider is skipped without breaking the pairing, because i still advances and
        // sLooks[i] matches sSliders[i].
        if (slider == nullptr) {
            continue;
        }
        const SliderLook& look = sLooks[i];
        if (look.levelBar) {
            slider->setCell(std::make_unique<BitMapSliderCell>(look.bar, look.knob));
        } else {
            slider->setCell(std::make_unique<SCSliderCell>(look.bar, look.knob));
        }
        slider->setDoubleRange(look.minValue, look.maxValue);
        slider->setContinuous(look.continuous);
        const SliderBinding binding = sSliders[i];
        connect(slider, &CellSlider::doubleValueChanged, this, [this, binding](double value) {
            // While refreshControl sets a control from a property, the control's change signal
            // reaches this lambda; fRefreshing stops that value being written back to the setter,
            // which would re-announce the property and re-enter refreshControl.
            if (!fRefreshing && fPrefsControl != nullptr) {
                (fPrefsControl->*binding.setter)(value);
            }
        });
    }
    for (const SwitchBinding& binding : sSwitches) {
        QCheckBox* box = fControls.*(binding.control);
        if (box == nullptr) {
            continue;
        }
        // The bool is stored as 1 or 0, matching the int getter read back in refreshControl.
        connect(box, &QCheckBox::toggled, this, [this, binding](bool on) {
            if (!fRefreshing && fPrefsControl != nullptr) {
                (fPrefsControl->*binding.setter)(on ? 1 : 0);
            }
        });
    }
    // propertyChanged refreshes only the control of the announced key; profileSetUp refreshes all
    // nine, sliders first, since a new profile can change every property at once.
    if (fPrefsControl != nullptr) {
        connect(fPrefsControl, &APrefsController::propertyChanged, this,
                &SliderController::refreshControl);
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

// Does nothing without a preferences controller; otherwise each property goes through its setter
// with its own getter's value, sliders first, then switches.
void SliderController::setupSliders() {
    if (fPrefsControl == nullptr) {
        return;
    }
    APrefsController& p = *fPrefsControl;
    for (const SliderBinding& binding : sSliders) {
        (p.*binding.setter)((p.*binding.getter)());
    }
    for (const SwitchBinding& binding : sSwitches) {
        (p.*binding.setter)((p.*binding.getter)());
    }
    // The setters announce their keys; refresh anyway, so that the controls
    // show the values even where a setter stores nothing new.
    for (const SliderBinding& binding : sSliders) {
        // Each key is refreshed separately, because refreshControl only updates the control whose
        // key matches.
        refreshControl(QString::fromLatin1(binding.key));
    }
    for (const SwitchBinding& binding : sSwitches) {
        refreshControl(QString::fromLatin1(binding.key));
    }
}

// Every binding whose key equals key gets its control set from its getter; a key in neither table
// changes nothing. Example: kScrollWheelSpeed sets fScrollSpeed to scrollWheelSpeed().
void SliderController::refreshControl(const QString& key) {
    if (fPrefsControl == nullptr) {
        return;
    }
    // Raised for the whole refresh, so that the change signals caused by setDoubleValue and
    // setChecked are not written back to the properties.
    fRefreshing = true;
    for (const SliderBinding& binding : sSliders) {
        CellSlider* slider = fControls.*(binding.control);
        if (slider != nullptr && key == QLatin1String(binding.key)) {
            slider->setDoubleValue((fPrefsControl->*binding.getter)());
        }
    }
    for (const SwitchBinding& binding : sSwitches) {
        QCheckBox* box = fControls.*(binding.control);
        if (box != nullptr && key == QLatin1String(binding.key)) {
            box->setChecked((fPrefsControl->*binding.getter)() != 0);
        }
    }
    // Lowered again, so the next change a user makes reaches its setter.
    fRefreshing = false;
}
