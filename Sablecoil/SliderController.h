// SliderController: the six sliders and three switches of the pointer
// settings in the main window's left drawers. It gives the sliders their
// picture cells, ranges and continuity once, keeps every control showing the
// preferences controller's property it edits (whoever changed it), and hands
// a user's change to the property's setter.
#pragma once

#include <QObject>
#include <QString>

class APrefsController;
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

    // Value ranges of the sliders.
    static constexpr double kSensitivityMin = 1.0;
    static constexpr double kSensitivityMax = 10.0;
    static constexpr double kAccelMin = 0.0;
    static constexpr double kAccelMax = 3.0;
    static constexpr double kScrollSpeedMin = 1.0;
    static constexpr double kScrollSpeedMax = 20.0;
    static constexpr double kDblClickMin = 0.0;
    static constexpr double kDblClickMax = 10.0;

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
