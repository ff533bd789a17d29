<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="MENU_NA">
        <source>MENU_NA</source>
        <translation>N/A</translation>
    </message>
    <message id="ORVIX_PRO_UPDATE_URL">
        <source>ORVIX_PRO_UPDATE_URL</source>
        <translation>firmware.html</translation>
    </message>
    <message id="CONFIG_LOAD_TITLE">
        <source>CONFIG_LOAD_TITLE</source>
        <translation>Load a Configuration</translation>
    </message>
    <message id="CONFIG_SAVE_TITLE">
        <source>CONFIG_SAVE_TITLE</source>
        <translation>Save the Configuration</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TITLE">
        <source>CONFIG_LOAD_FAILED_TITLE</source>
        <translation>Configuration Not Loaded</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TEXT">
        <source>CONFIG_LOAD_FAILED_TEXT</source>
        <translation>The configuration file “%1” was not loaded: %2.

Your settings are unchanged.</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TITLE">
        <source>CONFIG_SAVE_FAILED_TITLE</source>
        <translation>Configuration Not Saved</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TEXT">
        <source>CONFIG_SAVE_FAILED_TEXT</source>
        <translation>The configuration could not be saved as “%1”: %2.</translation>
    </message>
    <message id="SAVE_FAILED_TITLE">
        <source>SAVE_FAILED_TITLE</source>
        <translation>Settings Not Saved</translation>
    </message>
    <message id="SAVE_FAILED_TEXT">
        <source>SAVE_FAILED_TEXT</source>
        <translation>Your settings could not be saved, and the mouse still uses the previous ones: %1.

Your changes are still in the window; try Apply again.</translation>
    </message>
    <message id="MENU_CLICK">
        <source>MENU_CLICK</source>
        <translation>Click</translation>
    </message>
    <message id="MENU_MENU">
        <source>MENU_MENU</source>
        <translation>Menu</translation>
    </message>
    <message id="MENU_DBL_CLICK">
        <source>MENU_DBL_CLICK</source>
        <translation>Double Click</translation>
    </message>
    <message id="MENU_OTF_SEN">
        <source>MENU_OTF_SEN</source>
        <translation>On-the-Fly Sensitivity</translation>
    </message>
    <message id="MENU_MACRO">
        <source>MENU_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="MENU_MACRO_OTFS">
        <source>MENU_MACRO_OTFS</source>
        <translation>Macro with On-the-Fly Sensitivity</translation>
    </message>
    <message id="MENU_DPI_SET">
        <source>MENU_DPI_SET</source>
        <translation>Resolution Switch</translation>
    </message>
    <message id="MENU_SWT_PROF">
        <source>MENU_SWT_PROF</source>
        <translation>Profile Switch</translation>
    </message>
    <message id="MENU_PASS_THR">
        <source>MENU_PASS_THR</source>
        <translation>Pass Through</translation>
    </message>
    <message id="MENU_SCR_UP">
        <source>MENU_SCR_UP</source>
        <translation>Scroll Up</translation>
    </message>
    <message id="MENU_SCR_DWN">
        <source>MENU_SCR_DWN</source>
        <translation>Scroll Down</translation>
    </message>
    <message id="MENU_BTN_OFF">
        <source>MENU_BTN_OFF</source>
        <translation>Button Off</translation>
    </message>
    <message id="MENU_ADV_FUNC">
        <source>MENU_ADV_FUNC</source>
        <translation>Advanced Function…</translation>
    </message>
    <message id="MENU_CUT">
        <source>MENU_CUT</source>
        <translation>Cut</translation>
    </message>
    <message id="MENU_COPY">
        <source>MENU_COPY</source>
        <translation>Copy</translation>
    </message>
    <message id="MENU_PASTE">
        <source>MENU_PASTE</source>
        <translation>Paste</translation>
    </message>
    <message id="MENU_UNDO">
        <source>MENU_UNDO</source>
        <translation>Undo</translation>
    </message>
    <message id="MENU_SELECT_ALL">
        <source>MENU_SELECT_ALL</source>
        <translation>Select All</translation>
    </message>
    <message id="MENU_NEW">
        <source>MENU_NEW</source>
        <translation>New</translation>
    </message>
    <message id="MENU_SAVE">
        <source>MENU_SAVE</source>
        <translation>Save</translation>
    </message>
    <message id="MENU_SAVE_AS">
        <source>MENU_SAVE_AS</source>
        <translation>Save As</translation>
    </message>
    <message id="MENU_PRINT">
        <source>MENU_PRINT</source>
        <translation>Print</translation>
    </message>
    <message id="MENU_FIND">
        <source>MENU_FIND</source>
        <translation>Find</translation>
    </message>
    <message id="MENU_HIDE_WIN">
        <source>MENU_HIDE_WIN</source>
        <translation>Hide Window</translation>
    </message>
    <message id="MENU_CYCLE_WIN">
        <source>MENU_CYCLE_WIN</source>
        <translation>Cycle Windows</translation>
    </message>
    <message id="MENU_CLOSE_WIN">
        <source>MENU_CLOSE_WIN</source>
        <translation>Close Window</translation>
    </message>
    <message id="MENU_CLOSE_ALL_WIN">
        <source>MENU_CLOSE_ALL_WIN</source>
        <translation>Close All Windows</translation>
    </message>
    <message id="MENU_MIN_WIN">
        <source>MENU_MIN_WIN</source>
        <translation>Minimize Window</translation>
    </message>
    <message id="MENU_ZOOM_IN">
        <source>MENU_ZOOM_IN</source>
        <translation>Zoom In</translation>
    </message>
    <message id="MENU_ZOOM_OUT">
        <source>MENU_ZOOM_OUT</source>
        <translation>Zoom Out</translation>
    </message>
    <message id="MENU_OPEN_SPOT">
        <source>MENU_OPEN_SPOT</source>
        <translation>Search</translation>
    </message>
    <message id="MENU_APP_HELP">
        <source>MENU_APP_HELP</source>
        <translation>Application Help</translation>
    </message>
    <message id="MENU_FULL_SCREENSHOT">
        <source>MENU_FULL_SCREENSHOT</source>
        <translation>Screenshot</translation>
    </message>
    <message id="MENU_INVERT">
        <source>MENU_INVERT</source>
        <translation>Invert Colors</translation>
    </message>
    <message id="MENU_EXPOSE_ALL_WIN">
        <source>MENU_EXPOSE_ALL_WIN</source>
        <translation>Show All Windows</translation>
    </message>
    <message id="MENU_EXPOSE_APP_WIN">
        <source>MENU_EXPOSE_APP_WIN</source>
        <translation>Show Application Windows</translation>
    </message>
    <message id="MENU_EXPOSE_SHOW_DESK">
        <source>MENU_EXPOSE_SHOW_DESK</source>
        <translation>Show Desktop</translation>
    </message>
    <message id="MENU_DASHBOARD">
        <source>MENU_DASHBOARD</source>
        <translation>Dashboard</translation>
    </message>
    <message id="MENU_PLAY_PAUSE">
        <source>MENU_PLAY_PAUSE</source>
        <translation>Play/Pause</translation>
    </message>
    <message id="MENU_STOP">
        <source>MENU_STOP</source>
        <translation>Stop</translation>
    </message>
    <message id="MENU_NEXT_TRACK">
        <source>MENU_NEXT_TRACK</source>
        <translation>Next Track</translation>
    </message>
    <message id="MENU_PREV_TRACK">
        <source>MENU_PREV_TRACK</source>
        <translation>Previous Track</translation>
    </message>
    <message id="MENU_NEXT_CHAP">
        <source>MENU_NEXT_CHAP</source>
        <translation>Next Chapter</translation>
    </message>
    <message id="MENU_PREV_CHAP">
        <source>MENU_PREV_CHAP</source>
        <translation>Previous Chapter</translation>
    </message>
    <message id="MENU_TOG_REP">
        <source>MENU_TOG_REP</source>
        <translation>Toggle Repeat</translation>
    </message>
    <message id="MENU_SHUF">
        <source>MENU_SHUF</source>
        <translation>Toggle Shuffle</translation>
    </message>
    <message id="MENU_VOL_UP">
        <source>MENU_VOL_UP</source>
        <translation>Volume Up</translation>
    </message>
    <message id="MENU_VOL_DWN">
        <source>MENU_VOL_DWN</source>
        <translation>Volume Down</translation>
    </message>
    <message id="MENU_MUTE">
        <source>MENU_MUTE</source>
        <translation>Mute</translation>
    </message>
    <message id="MENU_EJECT">
        <source>MENU_EJECT</source>
        <translation>Eject</translation>
    </message>
    <message id="KEYS_TAB">
        <source>KEYS_TAB</source>
        <translation>Tab</translation>
    </message>
    <message id="KEYS_SHIFT">
        <source>KEYS_SHIFT</source>
        <translation>Shift</translation>
    </message>
    <message id="KEYS_OPT">
        <source>KEYS_OPT</source>
        <translation>Alt</translation>
    </message>
    <message id="KEYS_ESC">
        <source>KEYS_ESC</source>
        <translation>Esc</translation>
    </message>
    <message id="KEYS_CTRL">
        <source>KEYS_CTRL</source>
        <translation>Ctrl</translation>
    </message>
    <message id="KEYS_CMD">
        <source>KEYS_CMD</source>
        <translation>Super</translation>
    </message>
    <message id="APP_TITLE">
        <source>APP_TITLE</source>
        <translation>Sablecoil</translation>
    </message>
    <message id="BUTTON_KEY_DOWN_NAME">
        <source>BUTTON_KEY_DOWN_NAME</source>
        <translation>Add key press</translation>
    </message>
    <message id="BUTTON_KEY_UP_NAME">
        <source>BUTTON_KEY_UP_NAME</source>
        <translation>Add key release</translation>
    </message>
    <message id="BUTTON_MACRO">
        <source>BUTTON_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="BUTTON_SINGLE_KEY">
        <source>BUTTON_SINGLE_KEY</source>
        <translation>Single key</translation>
    </message>
    <message id="CONFIG_AUTO_SAVE">
        <source>CONFIG_AUTO_SAVE</source>
        <translation>Save automatically</translation>
    </message>
    <message id="LABEL_APP_VERSION">
        <source>LABEL_APP_VERSION</source>
        <translation>Application</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK_TEST">
        <source>LABEL_DOUBLE_CLICK_TEST</source>
        <translation>Double-click the picture to test</translation>
    </message>
    <message id="LABEL_FIRMWARE_VERSION">
        <source>LABEL_FIRMWARE_VERSION</source>
        <translation>Firmware</translation>
    </message>
    <message id="LABEL_KEY_ENTRY">
        <source>LABEL_KEY_ENTRY</source>
        <translation>Keys</translation>
    </message>
    <message id="SCROLLER">
        <source>SCROLLER</source>
        <translation>Scroll bar</translation>
    </message>
    <message id="LABEL_KEY_ENTRY_HINT">
        <source>LABEL_KEY_ENTRY_HINT</source>
        <translation>Press the keys to assign</translation>
    </message>
    <message id="LABEL_MACRO_DELAY">
        <source>LABEL_MACRO_DELAY</source>
        <translation>Delay in milliseconds</translation>
    </message>
    <message id="LABEL_MOUSE">
        <source>LABEL_MOUSE</source>
        <translation>Mouse</translation>
    </message>
    <message id="LABEL_SPECIAL_KEYS">
        <source>LABEL_SPECIAL_KEYS</source>
        <translation>Special keys</translation>
    </message>
    <message id="PANE_ADVANCED_FUNCTION">
        <source>PANE_ADVANCED_FUNCTION</source>
        <translation>Advanced function</translation>
    </message>
    <message id="PANE_ADVANCED_SETTINGS">
        <source>PANE_ADVANCED_SETTINGS</source>
        <translation>Advanced settings</translation>
    </message>
    <message id="PANE_POINTER">
        <source>PANE_POINTER</source>
        <translation>Pointer settings</translation>
    </message>
    <message id="TARGET_DPI_UP">
        <source>TARGET_DPI_UP</source>
        <translation>Next resolution</translation>
    </message>
    <message id="TARGET_DPI_DOWN">
        <source>TARGET_DPI_DOWN</source>
        <translation>Previous resolution</translation>
    </message>
    <message id="TARGET_PROFILE_UP">
        <source>TARGET_PROFILE_UP</source>
        <translation>Next profile</translation>
    </message>
    <message id="TARGET_PROFILE_DOWN">
        <source>TARGET_PROFILE_DOWN</source>
        <translation>Previous profile</translation>
    </message>
    <message id="BUTTON_ACCELERATION_ON">
        <source>BUTTON_ACCELERATION_ON</source>
        <translation>Acceleration</translation>
    </message>
    <message id="BUTTON_ADVANCED_PANE">
        <source>BUTTON_ADVANCED_PANE</source>
        <translation>Advanced</translation>
    </message>
    <message id="BUTTON_APPLY">
        <source>BUTTON_APPLY</source>
        <translation>Apply</translation>
    </message>
    <message id="BUTTON_CANCEL">
        <source>BUTTON_CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message id="BUTTON_CONFIGURATION">
        <source>BUTTON_CONFIGURATION</source>
        <translation>Configuration…</translation>
    </message>
    <message id="BUTTON_DONE">
        <source>BUTTON_DONE</source>
        <translation>Done</translation>
    </message>
    <message id="BUTTON_FIRMWARE">
        <source>BUTTON_FIRMWARE</source>
        <translation>Firmware update</translation>
    </message>
    <message id="BUTTON_HELP">
        <source>BUTTON_HELP</source>
        <translation>Help</translation>
    </message>
    <message id="BUTTON_INSERT_DELAY">
        <source>BUTTON_INSERT_DELAY</source>
        <translation>Insert delay</translation>
    </message>
    <message id="BUTTON_KEY_DOWN">
        <source>BUTTON_KEY_DOWN</source>
        <translation>▼</translation>
    </message>
    <message id="BUTTON_KEY_UP">
        <source>BUTTON_KEY_UP</source>
        <translation>▲</translation>
    </message>
    <message id="BUTTON_OK">
        <source>BUTTON_OK</source>
        <translation>OK</translation>
    </message>
    <message id="BUTTON_OTFS">
        <source>BUTTON_OTFS</source>
        <translation>On-the-fly sensitivity</translation>
    </message>
    <message id="BUTTON_OTFS_ON_SCREEN">
        <source>BUTTON_OTFS_ON_SCREEN</source>
        <translation>Show level</translation>
    </message>
    <message id="BUTTON_POINTER_PANE">
        <source>BUTTON_POINTER_PANE</source>
        <translation>Pointer</translation>
    </message>
    <message id="BUTTON_SEPARATE_XY">
        <source>BUTTON_SEPARATE_XY</source>
        <translation>Separate X, Y</translation>
    </message>
    <message id="CLICK_WARN_TEXT">
        <source>CLICK_WARN_TEXT</source>
        <translation>At least one button has to stay a click, or the mouse could not click any more.</translation>
    </message>
    <message id="CLICK_WARN_TITLE">
        <source>CLICK_WARN_TITLE</source>
        <translation>One button must click</translation>
    </message>
    <message id="CONFIG_LOAD">
        <source>CONFIG_LOAD</source>
        <translation>Load…</translation>
    </message>
    <message id="CONFIG_RESET_ALL">
        <source>CONFIG_RESET_ALL</source>
        <translation>Reset all profiles</translation>
    </message>
    <message id="CONFIG_RESET_PROFILE">
        <source>CONFIG_RESET_PROFILE</source>
        <translation>Reset this profile</translation>
    </message>
    <message id="CONFIG_SAVE">
        <source>CONFIG_SAVE</source>
        <translation>Save…</translation>
    </message>
    <message id="CONFIG_TEXT">
        <source>CONFIG_TEXT</source>
        <translation>Load or save all five profiles as one file, or return them to the factory settings.</translation>
    </message>
    <message id="CONFIG_TITLE">
        <source>CONFIG_TITLE</source>
        <translation>Configuration</translation>
    </message>
    <message id="CONFIRM_TEXT">
        <source>CONFIRM_TEXT</source>
        <translation>The settings go back to the factory settings. This cannot be undone.</translation>
    </message>
    <message id="CONFIRM_TITLE">
        <source>CONFIRM_TITLE</source>
        <translation>Are you sure?</translation>
    </message>
    <message id="DPI_1800">
        <source>DPI_1800</source>
        <translation>1800 dpi</translation>
    </message>
    <message id="DPI_3500">
        <source>DPI_3500</source>
        <translation>3500 dpi</translation>
    </message>
    <message id="DPI_450">
        <source>DPI_450</source>
        <translation>450 dpi</translation>
    </message>
    <message id="DPI_900">
        <source>DPI_900</source>
        <translation>900 dpi</translation>
    </message>
    <message id="LABEL_ACCELERATION">
        <source>LABEL_ACCELERATION</source>
        <translation>Acceleration</translation>
    </message>
    <message id="LABEL_AXIS_X">
        <source>LABEL_AXIS_X</source>
        <translation>Horizontal (X)</translation>
    </message>
    <message id="LABEL_AXIS_Y">
        <source>LABEL_AXIS_Y</source>
        <translation>Vertical (Y)</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK">
        <source>LABEL_DOUBLE_CLICK</source>
        <translation>Double-click speed</translation>
    </message>
    <message id="LABEL_HAND">
        <source>LABEL_HAND</source>
        <translation>HAND</translation>
    </message>
    <message id="LABEL_LIGHTS">
        <source>LABEL_LIGHTS</source>
        <translation>LIGHTS</translation>
    </message>
    <message id="LABEL_MS">
        <source>LABEL_MS</source>
        <translation>ms</translation>
    </message>
    <message id="LABEL_PROFILE">
        <source>LABEL_PROFILE</source>
        <translation>PROFILE</translation>
    </message>
    <message id="LABEL_REPORT_RATE">
        <source>LABEL_REPORT_RATE</source>
        <translation>REPORT RATE</translation>
    </message>
    <message id="LABEL_RESOLUTION">
        <source>LABEL_RESOLUTION</source>
        <translation>RESOLUTION</translation>
    </message>
    <message id="LABEL_SENSITIVITY">
        <source>LABEL_SENSITIVITY</source>
        <translation>Sensitivity</translation>
    </message>
    <message id="LABEL_SENSITIVITY_X">
        <source>LABEL_SENSITIVITY_X</source>
        <translation>Horizontal sensitivity</translation>
    </message>
    <message id="LABEL_SENSITIVITY_Y">
        <source>LABEL_SENSITIVITY_Y</source>
        <translation>Vertical sensitivity</translation>
    </message>
    <message id="LABEL_WHEEL_SPEED">
        <source>LABEL_WHEEL_SPEED</source>
        <translation>Wheel speed</translation>
    </message>
    <message id="MENU_ADVANCED_COMMANDS">
        <source>MENU_ADVANCED_COMMANDS</source>
        <translation>Advanced commands</translation>
    </message>
    <message id="MENU_BASIC_COMMANDS">
        <source>MENU_BASIC_COMMANDS</source>
        <translation>Basic commands</translation>
    </message>
    <message id="MENU_MEDIA_FUNCTIONS">
        <source>MENU_MEDIA_FUNCTIONS</source>
        <translation>Media functions</translation>
    </message>
    <message id="RATE_1000">
        <source>RATE_1000</source>
        <translation>1000 Hz</translation>
    </message>
    <message id="RATE_125">
        <source>RATE_125</source>
        <translation>125 Hz</translation>
    </message>
    <message id="RATE_500">
        <source>RATE_500</source>
        <translation>500 Hz</translation>
    </message>
    <message id="SETTINGS_TEXT">
        <source>SETTINGS_TEXT</source>
        <translation>Choose what the button does to the resolution.</translation>
    </message>
    <message id="SETTINGS_TITLE">
        <source>SETTINGS_TITLE</source>
        <translation>Resolution switch</translation>
    </message>
    <message id="STARTUP_TEXT">
        <source>STARTUP_TEXT</source>
        <translation>No Sablecoil mouse is connected. You can still edit the settings; they apply when the mouse is plugged in.</translation>
    </message>
    <message id="STARTUP_TITLE">
        <source>STARTUP_TITLE</source>
        <translation>No mouse found</translation>
    </message>
    <message id="SWITCH_TEXT">
        <source>SWITCH_TEXT</source>
        <translation>Choose the profile the button switches to.</translation>
    </message>
    <message id="SWITCH_TITLE">
        <source>SWITCH_TITLE</source>
        <translation>Profile switch</translation>
    </message>
    <message id="TITLE_ADVANCED_FUNCTION">
        <source>TITLE_ADVANCED_FUNCTION</source>
        <translation>ADVANCED FUNCTION</translation>
    </message>
    <message id="TITLE_ADVANCED_SETTINGS">
        <source>TITLE_ADVANCED_SETTINGS</source>
        <translation>ADVANCED</translation>
    </message>
    <message id="TITLE_POINTER">
        <source>TITLE_POINTER</source>
        <translation>POINTER</translation>
    </message>
    <message id="LABEL_BUTTON_1">
        <source>LABEL_BUTTON_1</source>
        <translation>Button 1 (left)</translation>
    </message>
    <message id="LABEL_BUTTON_2">
        <source>LABEL_BUTTON_2</source>
        <translation>Button 2 (right)</translation>
    </message>
    <message id="LABEL_BUTTON_3">
        <source>LABEL_BUTTON_3</source>
        <translation>Button 3 (wheel)</translation>
    </message>
    <message id="LABEL_BUTTON_4">
        <source>LABEL_BUTTON_4</source>
        <translation>Button 4 (side, back)</translation>
    </message>
    <message id="LABEL_BUTTON_5">
        <source>LABEL_BUTTON_5</source>
        <translation>Button 5 (side, front)</translation>
    </message>
    <message id="LABEL_WHEEL_UP">
        <source>LABEL_WHEEL_UP</source>
        <translation>Wheel up</translation>
    </message>
    <message id="LABEL_WHEEL_DOWN">
        <source>LABEL_WHEEL_DOWN</source>
        <translation>Wheel down</translation>
    </message>
    <message id="LABEL_KEY_PRESS_RELEASE">
        <source>LABEL_KEY_PRESS_RELEASE</source>
        <translation>Press, release</translation>
    </message>
    <message id="CTL_ERR_ALLOWED">
        <source>CTL_ERR_ALLOWED</source>
        <translation>%1 is not allowed here; choose one of %2.</translation>
    </message>
    <message id="CTL_ERR_BUTTON">
        <source>CTL_ERR_BUTTON</source>
        <translation>“%1” is not a button: use 1 to 5.</translation>
    </message>
    <message id="CTL_ERR_COMMAND">
        <source>CTL_ERR_COMMAND</source>
        <translation>unknown command “%1”.</translation>
    </message>
    <message id="CTL_ERR_COMMAND_NAME">
        <source>CTL_ERR_COMMAND_NAME</source>
        <translation>unknown command name “%1” (sablecoilctl help set lists them).</translation>
    </message>
    <message id="CTL_ERR_EXPORT">
        <source>CTL_ERR_EXPORT</source>
        <translation>%1 could not be written: %2</translation>
    </message>
    <message id="CTL_ERR_EXTRA">
        <source>CTL_ERR_EXTRA</source>
        <translation>unexpected “%1”.</translation>
    </message>
    <message id="CTL_ERR_FILE">
        <source>CTL_ERR_FILE</source>
        <translation>name one file.</translation>
    </message>
    <message id="CTL_ERR_FUNCTION">
        <source>CTL_ERR_FUNCTION</source>
        <translation>unknown function “%1”.</translation>
    </message>
    <message id="CTL_ERR_HAND">
        <source>CTL_ERR_HAND</source>
        <translation>a first-generation mouse has no hand setting.</translation>
    </message>
    <message id="CTL_ERR_IMPORT">
        <source>CTL_ERR_IMPORT</source>
        <translation>%1 was not taken, nothing changed: %2</translation>
    </message>
    <message id="CTL_ERR_KEY">
        <source>CTL_ERR_KEY</source>
        <translation>unknown key “%1”.</translation>
    </message>
    <message id="CTL_ERR_MACRO_EMPTY">
        <source>CTL_ERR_MACRO_EMPTY</source>
        <translation>the macro is empty.</translation>
    </message>
    <message id="CTL_ERR_MACRO_LONG">
        <source>CTL_ERR_MACRO_LONG</source>
        <translation>the macro is longer than %1 steps.</translation>
    </message>
    <message id="CTL_ERR_MACRO_PAUSE">
        <source>CTL_ERR_MACRO_PAUSE</source>
        <translation>“%1” is not a pause of 1 to 99999 ms.</translation>
    </message>
    <message id="CTL_ERR_NOT_FOR_INPUT">
        <source>CTL_ERR_NOT_FOR_INPUT</source>
        <translation>%1 cannot take that function.</translation>
    </message>
    <message id="CTL_ERR_NO_CLICK">
        <source>CTL_ERR_NO_CLICK</source>
        <translation>at least one button must click: nothing changed.</translation>
    </message>
    <message id="CTL_ERR_NO_HOST">
        <source>CTL_ERR_NO_HOST</source>
        <translation>the mice cannot be listed: %1</translation>
    </message>
    <message id="CTL_ERR_NO_MOUSE">
        <source>CTL_ERR_NO_MOUSE</source>
        <translation>no mouse attached.</translation>
    </message>
    <message id="CTL_ERR_NO_SETTINGS">
        <source>CTL_ERR_NO_SETTINGS</source>
        <translation>there are no settings yet: the agent creates them when it first sees the mouse.</translation>
    </message>
    <message id="CTL_ERR_OPTION">
        <source>CTL_ERR_OPTION</source>
        <translation>unknown option “%1”.</translation>
    </message>
    <message id="CTL_ERR_PROFILE">
        <source>CTL_ERR_PROFILE</source>
        <translation>“%1” is not a profile: use 1 to 5.</translation>
    </message>
    <message id="CTL_ERR_RANGE">
        <source>CTL_ERR_RANGE</source>
        <translation>the value must lie between %1 and %2.</translation>
    </message>
    <message id="CTL_ERR_SET">
        <source>CTL_ERR_SET</source>
        <translation>set needs a setting and a value.</translation>
    </message>
    <message id="CTL_ERR_SETTING">
        <source>CTL_ERR_SETTING</source>
        <translation>unknown setting “%1”.</translation>
    </message>
    <message id="CTL_ERR_VALUE">
        <source>CTL_ERR_VALUE</source>
        <translation>“%1” is not a value for this setting.</translation>
    </message>
    <message id="CTL_ERR_WHEEL">
        <source>CTL_ERR_WHEEL</source>
        <translation>“%1” is not a wheel direction: use up or down.</translation>
    </message>
    <message id="CTL_ERR_WRITE">
        <source>CTL_ERR_WRITE</source>
        <translation>the settings were not saved: %1</translation>
    </message>
    <message id="CTL_HAND_LEFT">
        <source>CTL_HAND_LEFT</source>
        <translation>left</translation>
    </message>
    <message id="CTL_HAND_RIGHT">
        <source>CTL_HAND_RIGHT</source>
        <translation>right</translation>
    </message>
    <message id="CTL_HELP_EXPORT">
        <source>CTL_HELP_EXPORT</source>
        <translation>Usage: sablecoilctl export FILE
Writes the whole configuration (all five profiles) to FILE as a property list, as the application's Save does.</translation>
    </message>
    <message id="CTL_HELP_IMPORT">
        <source>CTL_HELP_IMPORT</source>
        <translation>Usage: sablecoilctl import FILE
Takes the configuration in FILE and applies it; a file that is not a configuration changes nothing.</translation>
    </message>
    <message id="CTL_HELP_LIST">
        <source>CTL_HELP_LIST</source>
        <translation>Usage: sablecoilctl list [--json]
Lists the attached mice: D-Bus object of the driver instance, generation and firmware version.</translation>
    </message>
    <message id="CTL_HELP_MAIN">
        <source>CTL_HELP_MAIN</source>
        <translation>Usage: sablecoilctl [--json] COMMAND [ARGUMENTS]

Commands:
  list                 the attached mice
  show                 the current profile
  set SETTING VALUE    change a setting or an input's function
  export FILE          write the whole configuration to FILE
  import FILE          take the configuration in FILE
  reset [--profile N]  the factory configuration, or profile N only
  help [COMMAND]       help on a command

Options: --json (list, show), --help, --version.
Exit status: 0 done, 1 bad usage or value, 2 no mouse or settings problem.</translation>
    </message>
    <message id="CTL_HELP_RESET">
        <source>CTL_HELP_RESET</source>
        <translation>Usage: sablecoilctl reset [--profile N]
Puts all five profiles, or profile N only, back to the factory configuration.</translation>
    </message>
    <message id="CTL_HELP_SET">
        <source>CTL_HELP_SET</source>
        <translation>Usage: sablecoilctl set SETTING VALUE
  profile 1-5 | resolution 450|900|1800|3500 | report-rate 125|500|1000
  lights on|off | wheel-light on|off | otf-sensitivity on|off | otf-display on|off
  hand left|right
  tracking 1-10 | master-sensitivity on|off | master-x 1-10 | master-y 1-10
  acceleration on|off|0-3 | scroll-speed 1-20 | double-click-speed 0-10
  button 1-5 FUNCTION | wheel up|down FUNCTION
FUNCTION: click (left), menu (right), double-click, pass-through, otf-sensitivity,
  scroll-up, scroll-down (wheel), off (none), key KEY, command NAME,
  macro STEPS, otf-macro STEPS (buttons)
STEPS: KEY, Shift+KEY, down:KEY, up:KEY, 100ms; for example: macro Shift+A 100ms B
NAME: copy, paste, cut, undo, select-all, play-pause, vol-up, mute, ...</translation>
    </message>
    <message id="CTL_HELP_SHOW">
        <source>CTL_HELP_SHOW</source>
        <translation>Usage: sablecoilctl show [--json]
Shows the current profile: resolution, report rate, lights, sensitivities, hand and the function of each button and wheel direction.</translation>
    </message>
    <message id="CTL_LIST_FIRMWARE">
        <source>CTL_LIST_FIRMWARE</source>
        <translation>firmware %1</translation>
    </message>
    <message id="CTL_LIST_FIRST">
        <source>CTL_LIST_FIRST</source>
        <translation>first generation</translation>
    </message>
    <message id="CTL_LIST_SECOND">
        <source>CTL_LIST_SECOND</source>
        <translation>second generation</translation>
    </message>
    <message id="CTL_OFF">
        <source>CTL_OFF</source>
        <translation>off</translation>
    </message>
    <message id="CTL_ON">
        <source>CTL_ON</source>
        <translation>on</translation>
    </message>
    <message id="CTL_SEE_HELP">
        <source>CTL_SEE_HELP</source>
        <translation>Try “sablecoilctl --help”.</translation>
    </message>
    <message id="CTL_SHOW_HAND">
        <source>CTL_SHOW_HAND</source>
        <translation>Hand</translation>
    </message>
    <message id="CTL_SHOW_LIGHTS">
        <source>CTL_SHOW_LIGHTS</source>
        <translation>Logo light</translation>
    </message>
    <message id="CTL_SHOW_MASTER">
        <source>CTL_SHOW_MASTER</source>
        <translation>Master sensitivity</translation>
    </message>
    <message id="CTL_SHOW_OTF_DISPLAY">
        <source>CTL_SHOW_OTF_DISPLAY</source>
        <translation>On-the-fly display</translation>
    </message>
    <message id="CTL_SHOW_PROFILE">
        <source>CTL_SHOW_PROFILE</source>
        <translation>Profile</translation>
    </message>
    <message id="CTL_SHOW_REPORT_RATE">
        <source>CTL_SHOW_REPORT_RATE</source>
        <translation>Report rate</translation>
    </message>
    <message id="CTL_SHOW_RESOLUTION">
        <source>CTL_SHOW_RESOLUTION</source>
        <translation>Resolution</translation>
    </message>
    <message id="CTL_SHOW_WHEEL_LIGHT">
        <source>CTL_SHOW_WHEEL_LIGHT</source>
        <translation>Wheel light</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TITLE">
        <source>SAVE_NOT_TOLD_TITLE</source>
        <translation>Settings Saved, Mouse Not Told</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TEXT">
        <source>SAVE_NOT_TOLD_TEXT</source>
        <translation>Your settings were saved, but the mouse agent could not be told about them, so the mouse may still use the previous ones: %1.

Press Apply to tell it again.</translation>
    </message>
    <message id="PREFS_CHANGED_TITLE">
        <source>PREFS_CHANGED_TITLE</source>
        <translation>Settings Changed Elsewhere</translation>
    </message>
    <message id="PREFS_CHANGED_TEXT">
        <source>PREFS_CHANGED_TEXT</source>
        <translation>Another program has changed the mouse settings while this window holds changes you have not applied.

Keep your changes (Apply then writes them over the new settings), or take the new settings and drop your changes?</translation>
    </message>
    <message id="PREFS_KEEP_MINE">
        <source>PREFS_KEEP_MINE</source>
        <translation>Keep My Changes</translation>
    </message>
    <message id="PREFS_TAKE_NEW">
        <source>PREFS_TAKE_NEW</source>
        <translation>Take the New Settings</translation>
    </message>
    <message id="HELP_WINDOW_TITLE">
        <source>HELP_WINDOW_TITLE</source>
        <translation>Sablecoil Help</translation>
    </message>
    <message id="PAGE_FAILED_TITLE">
        <source>PAGE_FAILED_TITLE</source>
        <translation>Page Not Opened</translation>
    </message>
    <message id="PAGE_FAILED_TEXT">
        <source>PAGE_FAILED_TEXT</source>
        <translation>The page “%1” could not be opened: there is no browser to open it with, and it is not one of the help pages installed with this application.</translation>
    </message>
</context>
</TS>
