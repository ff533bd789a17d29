<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name></name>
    <message id="MENU_NA">
        <source>MENU_NA</source>
        <translation>k. A.</translation>
    </message>
    <message id="ORVIX_PRO_UPDATE_URL">
        <source>ORVIX_PRO_UPDATE_URL</source>
        <translation>firmware.html</translation>
    </message>
    <message id="CONFIG_LOAD_TITLE">
        <source>CONFIG_LOAD_TITLE</source>
        <translation>Konfiguration laden</translation>
    </message>
    <message id="CONFIG_SAVE_TITLE">
        <source>CONFIG_SAVE_TITLE</source>
        <translation>Konfiguration speichern</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TITLE">
        <source>CONFIG_LOAD_FAILED_TITLE</source>
        <translation>Konfiguration nicht geladen</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TEXT">
        <source>CONFIG_LOAD_FAILED_TEXT</source>
        <translation>Die Konfigurationsdatei „%1“ wurde nicht geladen: %2.

Ihre Einstellungen sind unverändert.</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TITLE">
        <source>CONFIG_SAVE_FAILED_TITLE</source>
        <translation>Konfiguration nicht gespeichert</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TEXT">
        <source>CONFIG_SAVE_FAILED_TEXT</source>
        <translation>Die Konfiguration konnte nicht als „%1“ gespeichert werden: %2.</translation>
    </message>
    <message id="SAVE_FAILED_TITLE">
        <source>SAVE_FAILED_TITLE</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message id="SAVE_FAILED_TEXT">
        <source>SAVE_FAILED_TEXT</source>
        <translation>Ihre Einstellungen konnten nicht gespeichert werden, die Maus verwendet weiterhin die bisherigen: %1.

Ihre Änderungen sind noch im Fenster; versuchen Sie es erneut mit „Anwenden“.</translation>
    </message>
    <message id="MENU_CLICK">
        <source>MENU_CLICK</source>
        <translation>Klick</translation>
    </message>
    <message id="MENU_MENU">
        <source>MENU_MENU</source>
        <translation>Menü</translation>
    </message>
    <message id="MENU_DBL_CLICK">
        <source>MENU_DBL_CLICK</source>
        <translation>Doppelklick</translation>
    </message>
    <message id="MENU_OTF_SEN">
        <source>MENU_OTF_SEN</source>
        <translation>Live-Empfindlichkeit</translation>
    </message>
    <message id="MENU_MACRO">
        <source>MENU_MACRO</source>
        <translation>Makro</translation>
    </message>
    <message id="MENU_MACRO_OTFS">
        <source>MENU_MACRO_OTFS</source>
        <translation>Makro mit Live-Empfindlichkeit</translation>
    </message>
    <message id="MENU_DPI_SET">
        <source>MENU_DPI_SET</source>
        <translation>DPI-Umschaltung</translation>
    </message>
    <message id="MENU_SWT_PROF">
        <source>MENU_SWT_PROF</source>
        <translation>Profilwechsel</translation>
    </message>
    <message id="MENU_PASS_THR">
        <source>MENU_PASS_THR</source>
        <translation>Durchreichen</translation>
    </message>
    <message id="MENU_SCR_UP">
        <source>MENU_SCR_UP</source>
        <translation>Aufwärts scrollen</translation>
    </message>
    <message id="MENU_SCR_DWN">
        <source>MENU_SCR_DWN</source>
        <translation>Abwärts scrollen</translation>
    </message>
    <message id="MENU_BTN_OFF">
        <source>MENU_BTN_OFF</source>
        <translation>Taste aus</translation>
    </message>
    <message id="MENU_ADV_FUNC">
        <source>MENU_ADV_FUNC</source>
        <translation>Sonderfunktion…</translation>
    </message>
    <message id="MENU_CUT">
        <source>MENU_CUT</source>
        <translation>Ausschneiden</translation>
    </message>
    <message id="MENU_COPY">
        <source>MENU_COPY</source>
        <translation>Kopieren</translation>
    </message>
    <message id="MENU_PASTE">
        <source>MENU_PASTE</source>
        <translation>Einfügen</translation>
    </message>
    <message id="MENU_UNDO">
        <source>MENU_UNDO</source>
        <translation>Rückgängig</translation>
    </message>
    <message id="MENU_SELECT_ALL">
        <source>MENU_SELECT_ALL</source>
        <translation>Alles auswählen</translation>
    </message>
    <message id="MENU_NEW">
        <source>MENU_NEW</source>
        <translation>Neu</translation>
    </message>
    <message id="MENU_SAVE">
        <source>MENU_SAVE</source>
        <translation>Speichern</translation>
    </message>
    <message id="MENU_SAVE_AS">
        <source>MENU_SAVE_AS</source>
        <translation>Speichern unter</translation>
    </message>
    <message id="MENU_PRINT">
        <source>MENU_PRINT</source>
        <translation>Drucken</translation>
    </message>
    <message id="MENU_FIND">
        <source>MENU_FIND</source>
        <translation>Suchen</translation>
    </message>
    <message id="MENU_HIDE_WIN">
        <source>MENU_HIDE_WIN</source>
        <translation>Fenster ausblenden</translation>
    </message>
    <message id="MENU_CYCLE_WIN">
        <source>MENU_CYCLE_WIN</source>
        <translation>Fenster durchblättern</translation>
    </message>
    <message id="MENU_CLOSE_WIN">
        <source>MENU_CLOSE_WIN</source>
        <translation>Fenster schließen</translation>
    </message>
    <message id="MENU_CLOSE_ALL_WIN">
        <source>MENU_CLOSE_ALL_WIN</source>
        <translation>Alle Fenster schließen</translation>
    </message>
    <message id="MENU_MIN_WIN">
        <source>MENU_MIN_WIN</source>
        <translation>Fenster minimieren</translation>
    </message>
    <message id="MENU_ZOOM_IN">
        <source>MENU_ZOOM_IN</source>
        <translation>Vergrößern</translation>
    </message>
    <message id="MENU_ZOOM_OUT">
        <source>MENU_ZOOM_OUT</source>
        <translation>Verkleinern</translation>
    </message>
    <message id="MENU_OPEN_SPOT">
        <source>MENU_OPEN_SPOT</source>
        <translation>Suche</translation>
    </message>
    <message id="MENU_APP_HELP">
        <source>MENU_APP_HELP</source>
        <translation>Programmhilfe</translation>
    </message>
    <message id="MENU_FULL_SCREENSHOT">
        <source>MENU_FULL_SCREENSHOT</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message id="MENU_INVERT">
        <source>MENU_INVERT</source>
        <translation>Farben umkehren</translation>
    </message>
    <message id="MENU_EXPOSE_ALL_WIN">
        <source>MENU_EXPOSE_ALL_WIN</source>
        <translation>Alle Fenster zeigen</translation>
    </message>
    <message id="MENU_EXPOSE_APP_WIN">
        <source>MENU_EXPOSE_APP_WIN</source>
        <translation>Programmfenster zeigen</translation>
    </message>
    <message id="MENU_EXPOSE_SHOW_DESK">
        <source>MENU_EXPOSE_SHOW_DESK</source>
        <translation>Arbeitsfläche zeigen</translation>
    </message>
    <message id="MENU_DASHBOARD">
        <source>MENU_DASHBOARD</source>
        <translation>Dashboard</translation>
    </message>
    <message id="MENU_PLAY_PAUSE">
        <source>MENU_PLAY_PAUSE</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message id="MENU_STOP">
        <source>MENU_STOP</source>
        <translation>Stopp</translation>
    </message>
    <message id="MENU_NEXT_TRACK">
        <source>MENU_NEXT_TRACK</source>
        <translation>Nächster Titel</translation>
    </message>
    <message id="MENU_PREV_TRACK">
        <source>MENU_PREV_TRACK</source>
        <translation>Vorheriger Titel</translation>
    </message>
    <message id="MENU_NEXT_CHAP">
        <source>MENU_NEXT_CHAP</source>
        <translation>Nächstes Kapitel</translation>
    </message>
    <message id="MENU_PREV_CHAP">
        <source>MENU_PREV_CHAP</source>
        <translation>Vorheriges Kapitel</translation>
    </message>
    <message id="MENU_TOG_REP">
        <source>MENU_TOG_REP</source>
        <translation>Wiederholen ein/aus</translation>
    </message>
    <message id="MENU_SHUF">
        <source>MENU_SHUF</source>
        <translation>Zufall ein/aus</translation>
    </message>
    <message id="MENU_VOL_UP">
        <source>MENU_VOL_UP</source>
        <translation>Lauter</translation>
    </message>
    <message id="MENU_VOL_DWN">
        <source>MENU_VOL_DWN</source>
        <translation>Leiser</translation>
    </message>
    <message id="MENU_MUTE">
        <source>MENU_MUTE</source>
        <translation>Stumm</translation>
    </message>
    <message id="MENU_EJECT">
        <source>MENU_EJECT</source>
        <translation>Auswerfen</translation>
    </message>
    <message id="KEYS_TAB">
        <source>KEYS_TAB</source>
        <translation>Tab</translation>
    </message>
    <message id="KEYS_SHIFT">
        <source>KEYS_SHIFT</source>
        <translation>Umschalt</translation>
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
        <translation>Strg</translation>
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
        <translation>Tastendruck hinzufügen</translation>
    </message>
    <message id="BUTTON_KEY_UP_NAME">
        <source>BUTTON_KEY_UP_NAME</source>
        <translation>Loslassen hinzufügen</translation>
    </message>
    <message id="BUTTON_MACRO">
        <source>BUTTON_MACRO</source>
        <translation>Makro</translation>
    </message>
    <message id="BUTTON_SINGLE_KEY">
        <source>BUTTON_SINGLE_KEY</source>
        <translation>Taste</translation>
    </message>
    <message id="CONFIG_AUTO_SAVE">
        <source>CONFIG_AUTO_SAVE</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message id="LABEL_APP_VERSION">
        <source>LABEL_APP_VERSION</source>
        <translation>Anwendung</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK_TEST">
        <source>LABEL_DOUBLE_CLICK_TEST</source>
        <translation>Zum Testen das Bild doppelklicken</translation>
    </message>
    <message id="LABEL_FIRMWARE_VERSION">
        <source>LABEL_FIRMWARE_VERSION</source>
        <translation>Firmware</translation>
    </message>
    <message id="LABEL_KEY_ENTRY">
        <source>LABEL_KEY_ENTRY</source>
        <translation>Tasten</translation>
    </message>
    <message id="SCROLLER">
        <source>SCROLLER</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message id="LABEL_KEY_ENTRY_HINT">
        <source>LABEL_KEY_ENTRY_HINT</source>
        <translation>Zuzuweisende Tasten drücken</translation>
    </message>
    <message id="LABEL_MACRO_DELAY">
        <source>LABEL_MACRO_DELAY</source>
        <translation>Pause in Millisekunden</translation>
    </message>
    <message id="LABEL_MOUSE">
        <source>LABEL_MOUSE</source>
        <translation>Maus</translation>
    </message>
    <message id="LABEL_SPECIAL_KEYS">
        <source>LABEL_SPECIAL_KEYS</source>
        <translation>Sondertasten</translation>
    </message>
    <message id="PANE_ADVANCED_FUNCTION">
        <source>PANE_ADVANCED_FUNCTION</source>
        <translation>Sonderfunktion</translation>
    </message>
    <message id="PANE_ADVANCED_SETTINGS">
        <source>PANE_ADVANCED_SETTINGS</source>
        <translation>Erweiterte Einstellungen</translation>
    </message>
    <message id="PANE_POINTER">
        <source>PANE_POINTER</source>
        <translation>Zeigereinstellungen</translation>
    </message>
    <message id="TARGET_DPI_UP">
        <source>TARGET_DPI_UP</source>
        <translation>Nächste Auflösung</translation>
    </message>
    <message id="TARGET_DPI_DOWN">
        <source>TARGET_DPI_DOWN</source>
        <translation>Vorherige Auflösung</translation>
    </message>
    <message id="TARGET_PROFILE_UP">
        <source>TARGET_PROFILE_UP</source>
        <translation>Nächstes Profil</translation>
    </message>
    <message id="TARGET_PROFILE_DOWN">
        <source>TARGET_PROFILE_DOWN</source>
        <translation>Vorheriges Profil</translation>
    </message>
    <message id="BUTTON_ACCELERATION_ON">
        <source>BUTTON_ACCELERATION_ON</source>
        <translation>Beschleunigung</translation>
    </message>
    <message id="BUTTON_ADVANCED_PANE">
        <source>BUTTON_ADVANCED_PANE</source>
        <translation>Erweitert</translation>
    </message>
    <message id="BUTTON_APPLY">
        <source>BUTTON_APPLY</source>
        <translation>Anwenden</translation>
    </message>
    <message id="BUTTON_CANCEL">
        <source>BUTTON_CANCEL</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="BUTTON_CONFIGURATION">
        <source>BUTTON_CONFIGURATION</source>
        <translation>Konfiguration…</translation>
    </message>
    <message id="BUTTON_DONE">
        <source>BUTTON_DONE</source>
        <translation>Fertig</translation>
    </message>
    <message id="BUTTON_FIRMWARE">
        <source>BUTTON_FIRMWARE</source>
        <translation>Firmware-Update</translation>
    </message>
    <message id="BUTTON_HELP">
        <source>BUTTON_HELP</source>
        <translation>Hilfe</translation>
    </message>
    <message id="BUTTON_INSERT_DELAY">
        <source>BUTTON_INSERT_DELAY</source>
        <translation>Pause einfügen</translation>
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
        <translation>Live-Empfindlichkeit</translation>
    </message>
    <message id="BUTTON_OTFS_ON_SCREEN">
        <source>BUTTON_OTFS_ON_SCREEN</source>
        <translation>Stufe anzeigen</translation>
    </message>
    <message id="BUTTON_POINTER_PANE">
        <source>BUTTON_POINTER_PANE</source>
        <translation>Zeiger</translation>
    </message>
    <message id="BUTTON_SEPARATE_XY">
        <source>BUTTON_SEPARATE_XY</source>
        <translation>X, Y getrennt</translation>
    </message>
    <message id="CLICK_WARN_TEXT">
        <source>CLICK_WARN_TEXT</source>
        <translation>Mindestens eine Taste muss ein Klick bleiben, sonst könnte die Maus nicht mehr klicken.</translation>
    </message>
    <message id="CLICK_WARN_TITLE">
        <source>CLICK_WARN_TITLE</source>
        <translation>Eine Taste muss klicken</translation>
    </message>
    <message id="CONFIG_LOAD">
        <source>CONFIG_LOAD</source>
        <translation>Laden…</translation>
    </message>
    <message id="CONFIG_RESET_ALL">
        <source>CONFIG_RESET_ALL</source>
        <translation>Alle Profile zurücksetzen</translation>
    </message>
    <message id="CONFIG_RESET_PROFILE">
        <source>CONFIG_RESET_PROFILE</source>
        <translation>Profil zurücksetzen</translation>
    </message>
    <message id="CONFIG_SAVE">
        <source>CONFIG_SAVE</source>
        <translation>Speichern…</translation>
    </message>
    <message id="CONFIG_TEXT">
        <source>CONFIG_TEXT</source>
        <translation>Alle fünf Profile als eine Datei laden oder speichern oder auf die Werkseinstellungen zurücksetzen.</translation>
    </message>
    <message id="CONFIG_TITLE">
        <source>CONFIG_TITLE</source>
        <translation>Konfiguration</translation>
    </message>
    <message id="CONFIRM_TEXT">
        <source>CONFIRM_TEXT</source>
        <translation>Die Einstellungen werden auf die Werkseinstellungen zurückgesetzt. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message id="CONFIRM_TITLE">
        <source>CONFIRM_TITLE</source>
        <translation>Sind Sie sicher?</translation>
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
        <translation>Beschleunigung</translation>
    </message>
    <message id="LABEL_AXIS_X">
        <source>LABEL_AXIS_X</source>
        <translation>Horizontal (X)</translation>
    </message>
    <message id="LABEL_AXIS_Y">
        <source>LABEL_AXIS_Y</source>
        <translation>Vertikal (Y)</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK">
        <source>LABEL_DOUBLE_CLICK</source>
        <translation>Doppelklick-Tempo</translation>
    </message>
    <message id="LABEL_HAND">
        <source>LABEL_HAND</source>
        <translation>HAND</translation>
    </message>
    <message id="LABEL_LIGHTS">
        <source>LABEL_LIGHTS</source>
        <translation>BELEUCHTUNG</translation>
    </message>
    <message id="LABEL_MS">
        <source>LABEL_MS</source>
        <translation>ms</translation>
    </message>
    <message id="LABEL_PROFILE">
        <source>LABEL_PROFILE</source>
        <translation>PROFIL</translation>
    </message>
    <message id="LABEL_REPORT_RATE">
        <source>LABEL_REPORT_RATE</source>
        <translation>ABFRAGERATE</translation>
    </message>
    <message id="LABEL_RESOLUTION">
        <source>LABEL_RESOLUTION</source>
        <translation>AUFLÖSUNG</translation>
    </message>
    <message id="LABEL_SENSITIVITY">
        <source>LABEL_SENSITIVITY</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message id="LABEL_SENSITIVITY_X">
        <source>LABEL_SENSITIVITY_X</source>
        <translation>Horizontale Empfindlichkeit</translation>
    </message>
    <message id="LABEL_SENSITIVITY_Y">
        <source>LABEL_SENSITIVITY_Y</source>
        <translation>Vertikale Empfindlichkeit</translation>
    </message>
    <message id="LABEL_WHEEL_SPEED">
        <source>LABEL_WHEEL_SPEED</source>
        <translation>Mausradtempo</translation>
    </message>
    <message id="MENU_ADVANCED_COMMANDS">
        <source>MENU_ADVANCED_COMMANDS</source>
        <translation>Erweiterte Befehle</translation>
    </message>
    <message id="MENU_BASIC_COMMANDS">
        <source>MENU_BASIC_COMMANDS</source>
        <translation>Grundbefehle</translation>
    </message>
    <message id="MENU_MEDIA_FUNCTIONS">
        <source>MENU_MEDIA_FUNCTIONS</source>
        <translation>Medienfunktionen</translation>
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
        <translation>Wählen Sie, was die Taste mit der Auflösung macht.</translation>
    </message>
    <message id="SETTINGS_TITLE">
        <source>SETTINGS_TITLE</source>
        <translation>Auflösung wechseln</translation>
    </message>
    <message id="STARTUP_TEXT">
        <source>STARTUP_TEXT</source>
        <translation>Es ist keine Sablecoil-Maus angeschlossen. Sie können die Einstellungen trotzdem bearbeiten; sie gelten, sobald die Maus angeschlossen wird.</translation>
    </message>
    <message id="STARTUP_TITLE">
        <source>STARTUP_TITLE</source>
        <translation>Keine Maus gefunden</translation>
    </message>
    <message id="SWITCH_TEXT">
        <source>SWITCH_TEXT</source>
        <translation>Wählen Sie das Profil, zu dem die Taste wechselt.</translation>
    </message>
    <message id="SWITCH_TITLE">
        <source>SWITCH_TITLE</source>
        <translation>Profil wechseln</translation>
    </message>
    <message id="TITLE_ADVANCED_FUNCTION">
        <source>TITLE_ADVANCED_FUNCTION</source>
        <translation>SONDERFUNKTION</translation>
    </message>
    <message id="TITLE_ADVANCED_SETTINGS">
        <source>TITLE_ADVANCED_SETTINGS</source>
        <translation>ERWEITERT</translation>
    </message>
    <message id="TITLE_POINTER">
        <source>TITLE_POINTER</source>
        <translation>ZEIGER</translation>
    </message>
    <message id="LABEL_BUTTON_1">
        <source>LABEL_BUTTON_1</source>
        <translation>Taste 1 (links)</translation>
    </message>
    <message id="LABEL_BUTTON_2">
        <source>LABEL_BUTTON_2</source>
        <translation>Taste 2 (rechts)</translation>
    </message>
    <message id="LABEL_BUTTON_3">
        <source>LABEL_BUTTON_3</source>
        <translation>Taste 3 (Mausrad)</translation>
    </message>
    <message id="LABEL_BUTTON_4">
        <source>LABEL_BUTTON_4</source>
        <translation>Taste 4 (Seite, hinten)</translation>
    </message>
    <message id="LABEL_BUTTON_5">
        <source>LABEL_BUTTON_5</source>
        <translation>Taste 5 (Seite, vorn)</translation>
    </message>
    <message id="LABEL_WHEEL_UP">
        <source>LABEL_WHEEL_UP</source>
        <translation>Mausrad hoch</translation>
    </message>
    <message id="LABEL_WHEEL_DOWN">
        <source>LABEL_WHEEL_DOWN</source>
        <translation>Mausrad runter</translation>
    </message>
    <message id="LABEL_KEY_PRESS_RELEASE">
        <source>LABEL_KEY_PRESS_RELEASE</source>
        <translation>Drücken, loslassen</translation>
    </message>
    <message id="CTL_ERR_ALLOWED">
        <source>CTL_ERR_ALLOWED</source>
        <translation>%1 ist hier nicht möglich; wählen Sie eines von %2.</translation>
    </message>
    <message id="CTL_ERR_BUTTON">
        <source>CTL_ERR_BUTTON</source>
        <translation>„%1“ ist keine Taste: 1 bis 5 verwenden.</translation>
    </message>
    <message id="CTL_ERR_COMMAND">
        <source>CTL_ERR_COMMAND</source>
        <translation>unbekannter Befehl „%1“.</translation>
    </message>
    <message id="CTL_ERR_COMMAND_NAME">
        <source>CTL_ERR_COMMAND_NAME</source>
        <translation>unbekannter Befehlsname „%1“ (sablecoilctl help set nennt sie).</translation>
    </message>
    <message id="CTL_ERR_EXPORT">
        <source>CTL_ERR_EXPORT</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message id="CTL_ERR_EXTRA">
        <source>CTL_ERR_EXTRA</source>
        <translation>unerwartetes „%1“.</translation>
    </message>
    <message id="CTL_ERR_FILE">
        <source>CTL_ERR_FILE</source>
        <translation>genau eine Datei angeben.</translation>
    </message>
    <message id="CTL_ERR_FUNCTION">
        <source>CTL_ERR_FUNCTION</source>
        <translation>unbekannte Funktion „%1“.</translation>
    </message>
    <message id="CTL_ERR_HAND">
        <source>CTL_ERR_HAND</source>
        <translation>Eine Maus der ersten Generation hat keine Handeinstellung.</translation>
    </message>
    <message id="CTL_ERR_IMPORT">
        <source>CTL_ERR_IMPORT</source>
        <translation>%1 wurde nicht übernommen, nichts geändert: %2</translation>
    </message>
    <message id="CTL_ERR_KEY">
        <source>CTL_ERR_KEY</source>
        <translation>unbekannte Taste „%1“.</translation>
    </message>
    <message id="CTL_ERR_MACRO_EMPTY">
        <source>CTL_ERR_MACRO_EMPTY</source>
        <translation>das Makro ist leer.</translation>
    </message>
    <message id="CTL_ERR_MACRO_LONG">
        <source>CTL_ERR_MACRO_LONG</source>
        <translation>das Makro hat mehr als %1 Schritte.</translation>
    </message>
    <message id="CTL_ERR_MACRO_PAUSE">
        <source>CTL_ERR_MACRO_PAUSE</source>
        <translation>„%1“ ist keine Pause von 1 bis 99999 ms.</translation>
    </message>
    <message id="CTL_ERR_NOT_FOR_INPUT">
        <source>CTL_ERR_NOT_FOR_INPUT</source>
        <translation>%1 kann diese Funktion nicht übernehmen.</translation>
    </message>
    <message id="CTL_ERR_NO_CLICK">
        <source>CTL_ERR_NO_CLICK</source>
        <translation>Mindestens eine Taste muss klicken: nichts geändert.</translation>
    </message>
    <message id="CTL_ERR_NO_HOST">
        <source>CTL_ERR_NO_HOST</source>
        <translation>Die Mäuse können nicht aufgelistet werden: %1</translation>
    </message>
    <message id="CTL_ERR_NO_MOUSE">
        <source>CTL_ERR_NO_MOUSE</source>
        <translation>keine Maus angeschlossen.</translation>
    </message>
    <message id="CTL_ERR_NO_SETTINGS">
        <source>CTL_ERR_NO_SETTINGS</source>
        <translation>Es gibt noch keine Einstellungen: Der Agent legt sie an, sobald er die Maus sieht.</translation>
    </message>
    <message id="CTL_ERR_OPTION">
        <source>CTL_ERR_OPTION</source>
        <translation>unbekannte Option „%1“.</translation>
    </message>
    <message id="CTL_ERR_PROFILE">
        <source>CTL_ERR_PROFILE</source>
        <translation>„%1“ ist kein Profil: 1 bis 5 verwenden.</translation>
    </message>
    <message id="CTL_ERR_RANGE">
        <source>CTL_ERR_RANGE</source>
        <translation>Der Wert muss zwischen %1 und %2 liegen.</translation>
    </message>
    <message id="CTL_ERR_SET">
        <source>CTL_ERR_SET</source>
        <translation>set braucht eine Einstellung und einen Wert.</translation>
    </message>
    <message id="CTL_ERR_SETTING">
        <source>CTL_ERR_SETTING</source>
        <translation>unbekannte Einstellung „%1“.</translation>
    </message>
    <message id="CTL_ERR_VALUE">
        <source>CTL_ERR_VALUE</source>
        <translation>„%1“ ist kein Wert für diese Einstellung.</translation>
    </message>
    <message id="CTL_ERR_WHEEL">
        <source>CTL_ERR_WHEEL</source>
        <translation>„%1“ ist keine Radrichtung: up oder down verwenden.</translation>
    </message>
    <message id="CTL_ERR_WRITE">
        <source>CTL_ERR_WRITE</source>
        <translation>Die Einstellungen wurden nicht gespeichert: %1</translation>
    </message>
    <message id="CTL_HAND_LEFT">
        <source>CTL_HAND_LEFT</source>
        <translation>links</translation>
    </message>
    <message id="CTL_HAND_RIGHT">
        <source>CTL_HAND_RIGHT</source>
        <translation>rechts</translation>
    </message>
    <message id="CTL_HELP_EXPORT">
        <source>CTL_HELP_EXPORT</source>
        <translation>Aufruf: sablecoilctl export DATEI
Schreibt die ganze Konfiguration (alle fünf Profile) als Property-Liste in DATEI, wie Sichern im Programm.</translation>
    </message>
    <message id="CTL_HELP_IMPORT">
        <source>CTL_HELP_IMPORT</source>
        <translation>Aufruf: sablecoilctl import DATEI
Übernimmt die Konfiguration aus DATEI; eine Datei, die keine Konfiguration ist, ändert nichts.</translation>
    </message>
    <message id="CTL_HELP_LIST">
        <source>CTL_HELP_LIST</source>
        <translation>Aufruf: sablecoilctl list [--json]
Listet die angeschlossenen Mäuse: D-Bus-Objekt der Treiberinstanz, Generation und Firmware-Version.</translation>
    </message>
    <message id="CTL_HELP_MAIN">
        <source>CTL_HELP_MAIN</source>
        <translation>Aufruf: sablecoilctl [--json] BEFEHL [ARGUMENTE]

Befehle:
  list                 die angeschlossenen Mäuse
  show                 das aktuelle Profil
  set EINSTELLUNG WERT eine Einstellung oder die Funktion einer Taste ändern
  export DATEI         die ganze Konfiguration in DATEI schreiben
  import DATEI         die Konfiguration aus DATEI übernehmen
  reset [--profile N]  die Werkseinstellung, oder nur Profil N
  help [BEFEHL]        Hilfe zu einem Befehl

Optionen: --json (list, show), --help, --version.
Rückgabewert: 0 erledigt, 1 falscher Aufruf oder Wert, 2 keine Maus oder Problem mit den Einstellungen.</translation>
    </message>
    <message id="CTL_HELP_RESET">
        <source>CTL_HELP_RESET</source>
        <translation>Aufruf: sablecoilctl reset [--profile N]
Setzt alle fünf Profile, oder nur Profil N, auf die Werkseinstellung zurück.</translation>
    </message>
    <message id="CTL_HELP_SET">
        <source>CTL_HELP_SET</source>
        <translation>Aufruf: sablecoilctl set EINSTELLUNG WERT
  profile 1-5 | resolution 450|900|1800|3500 | report-rate 125|500|1000
  lights on|off | wheel-light on|off | otf-sensitivity on|off | otf-display on|off
  hand left|right
  tracking 1-10 | master-sensitivity on|off | master-x 1-10 | master-y 1-10
  acceleration on|off|0-3 | scroll-speed 1-20 | double-click-speed 0-10
  button 1-5 FUNKTION | wheel up|down FUNKTION
FUNKTION: click (left), menu (right), double-click, pass-through, otf-sensitivity,
  scroll-up, scroll-down (Rad), off (none), key TASTE, command NAME,
  macro SCHRITTE, otf-macro SCHRITTE (Tasten)
SCHRITTE: TASTE, Shift+TASTE, down:TASTE, up:TASTE, 100ms; zum Beispiel: macro Shift+A 100ms B
NAME: copy, paste, cut, undo, select-all, play-pause, vol-up, mute, ...</translation>
    </message>
    <message id="CTL_HELP_SHOW">
        <source>CTL_HELP_SHOW</source>
        <translation>Aufruf: sablecoilctl show [--json]
Zeigt das aktuelle Profil: Auflösung, Abfragerate, Lichter, Empfindlichkeiten, Hand und die Funktion jeder Taste und Radrichtung.</translation>
    </message>
    <message id="CTL_LIST_FIRMWARE">
        <source>CTL_LIST_FIRMWARE</source>
        <translation>Firmware %1</translation>
    </message>
    <message id="CTL_LIST_FIRST">
        <source>CTL_LIST_FIRST</source>
        <translation>erste Generation</translation>
    </message>
    <message id="CTL_LIST_SECOND">
        <source>CTL_LIST_SECOND</source>
        <translation>zweite Generation</translation>
    </message>
    <message id="CTL_OFF">
        <source>CTL_OFF</source>
        <translation>aus</translation>
    </message>
    <message id="CTL_ON">
        <source>CTL_ON</source>
        <translation>an</translation>
    </message>
    <message id="CTL_SEE_HELP">
        <source>CTL_SEE_HELP</source>
        <translation>Siehe „sablecoilctl --help“.</translation>
    </message>
    <message id="CTL_SHOW_HAND">
        <source>CTL_SHOW_HAND</source>
        <translation>Hand</translation>
    </message>
    <message id="CTL_SHOW_LIGHTS">
        <source>CTL_SHOW_LIGHTS</source>
        <translation>Logo-Licht</translation>
    </message>
    <message id="CTL_SHOW_MASTER">
        <source>CTL_SHOW_MASTER</source>
        <translation>Gesamtempfindlichkeit</translation>
    </message>
    <message id="CTL_SHOW_OTF_DISPLAY">
        <source>CTL_SHOW_OTF_DISPLAY</source>
        <translation>Anzeige beim Umschalten</translation>
    </message>
    <message id="CTL_SHOW_PROFILE">
        <source>CTL_SHOW_PROFILE</source>
        <translation>Profil</translation>
    </message>
    <message id="CTL_SHOW_REPORT_RATE">
        <source>CTL_SHOW_REPORT_RATE</source>
        <translation>Abfragerate</translation>
    </message>
    <message id="CTL_SHOW_RESOLUTION">
        <source>CTL_SHOW_RESOLUTION</source>
        <translation>Auflösung</translation>
    </message>
    <message id="CTL_SHOW_WHEEL_LIGHT">
        <source>CTL_SHOW_WHEEL_LIGHT</source>
        <translation>Radlicht</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TITLE">
        <source>SAVE_NOT_TOLD_TITLE</source>
        <translation>Einstellungen gesichert, Maus nicht benachrichtigt</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TEXT">
        <source>SAVE_NOT_TOLD_TEXT</source>
        <translation>Ihre Einstellungen wurden gesichert, aber der Maus-Agent konnte nicht benachrichtigt werden; die Maus verwendet womöglich noch die vorherigen: %1.

Klicken Sie auf „Anwenden“, um ihn erneut zu benachrichtigen.</translation>
    </message>
    <message id="PREFS_CHANGED_TITLE">
        <source>PREFS_CHANGED_TITLE</source>
        <translation>Einstellungen anderswo geändert</translation>
    </message>
    <message id="PREFS_CHANGED_TEXT">
        <source>PREFS_CHANGED_TEXT</source>
        <translation>Ein anderes Programm hat die Mauseinstellungen geändert, während dieses Fenster nicht angewendete Änderungen enthält.

Ihre Änderungen behalten (Anwenden schreibt sie dann über die neuen Einstellungen) oder die neuen Einstellungen übernehmen und Ihre Änderungen verwerfen?</translation>
    </message>
    <message id="PREFS_KEEP_MINE">
        <source>PREFS_KEEP_MINE</source>
        <translation>Meine Änderungen behalten</translation>
    </message>
    <message id="PREFS_TAKE_NEW">
        <source>PREFS_TAKE_NEW</source>
        <translation>Neue Einstellungen übernehmen</translation>
    </message>
    <message id="HELP_WINDOW_TITLE">
        <source>HELP_WINDOW_TITLE</source>
        <translation>Sablecoil-Hilfe</translation>
    </message>
    <message id="PAGE_FAILED_TITLE">
        <source>PAGE_FAILED_TITLE</source>
        <translation>Seite nicht geöffnet</translation>
    </message>
    <message id="PAGE_FAILED_TEXT">
        <source>PAGE_FAILED_TEXT</source>
        <translation>Die Seite „%1“ konnte nicht geöffnet werden: Es gibt keinen Browser, der sie öffnet, und sie gehört nicht zu den mit diesem Programm installierten Hilfeseiten.</translation>
    </message>
</context>
</TS>
