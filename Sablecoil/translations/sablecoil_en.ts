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
</context>
</TS>
