<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name></name>
    <message id="MENU_NA">
        <source>MENU_NA</source>
        <translation>N/D</translation>
    </message>
    <message id="ORVIX_PRO_UPDATE_URL">
        <source>ORVIX_PRO_UPDATE_URL</source>
        <translation>firmware.html</translation>
    </message>
    <message id="CONFIG_LOAD_TITLE">
        <source>CONFIG_LOAD_TITLE</source>
        <translation>Cargar una configuración</translation>
    </message>
    <message id="CONFIG_SAVE_TITLE">
        <source>CONFIG_SAVE_TITLE</source>
        <translation>Guardar la configuración</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TITLE">
        <source>CONFIG_LOAD_FAILED_TITLE</source>
        <translation>Configuración no cargada</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TEXT">
        <source>CONFIG_LOAD_FAILED_TEXT</source>
        <translation>El archivo de configuración «%1» no se ha cargado: %2.

Sus ajustes no han cambiado.</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TITLE">
        <source>CONFIG_SAVE_FAILED_TITLE</source>
        <translation>Configuración no guardada</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TEXT">
        <source>CONFIG_SAVE_FAILED_TEXT</source>
        <translation>No se ha podido guardar la configuración como «%1»: %2.</translation>
    </message>
    <message id="SAVE_FAILED_TITLE">
        <source>SAVE_FAILED_TITLE</source>
        <translation>Ajustes no guardados</translation>
    </message>
    <message id="SAVE_FAILED_TEXT">
        <source>SAVE_FAILED_TEXT</source>
        <translation>No se han podido guardar sus ajustes y el ratón sigue usando los anteriores: %1.

Sus cambios siguen en la ventana; vuelva a pulsar «Aplicar».</translation>
    </message>
    <message id="MENU_CLICK">
        <source>MENU_CLICK</source>
        <translation>Clic</translation>
    </message>
    <message id="MENU_MENU">
        <source>MENU_MENU</source>
        <translation>Menú</translation>
    </message>
    <message id="MENU_DBL_CLICK">
        <source>MENU_DBL_CLICK</source>
        <translation>Doble clic</translation>
    </message>
    <message id="MENU_OTF_SEN">
        <source>MENU_OTF_SEN</source>
        <translation>Sensibilidad al vuelo</translation>
    </message>
    <message id="MENU_MACRO">
        <source>MENU_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="MENU_MACRO_OTFS">
        <source>MENU_MACRO_OTFS</source>
        <translation>Macro con sensibilidad al vuelo</translation>
    </message>
    <message id="MENU_DPI_SET">
        <source>MENU_DPI_SET</source>
        <translation>Cambio de DPI</translation>
    </message>
    <message id="MENU_SWT_PROF">
        <source>MENU_SWT_PROF</source>
        <translation>Cambio de perfil</translation>
    </message>
    <message id="MENU_PASS_THR">
        <source>MENU_PASS_THR</source>
        <translation>Transmitir</translation>
    </message>
    <message id="MENU_SCR_UP">
        <source>MENU_SCR_UP</source>
        <translation>Desplazar arriba</translation>
    </message>
    <message id="MENU_SCR_DWN">
        <source>MENU_SCR_DWN</source>
        <translation>Desplazar abajo</translation>
    </message>
    <message id="MENU_BTN_OFF">
        <source>MENU_BTN_OFF</source>
        <translation>Botón desactivado</translation>
    </message>
    <message id="MENU_ADV_FUNC">
        <source>MENU_ADV_FUNC</source>
        <translation>Función avanzada…</translation>
    </message>
    <message id="MENU_CUT">
        <source>MENU_CUT</source>
        <translation>Cortar</translation>
    </message>
    <message id="MENU_COPY">
        <source>MENU_COPY</source>
        <translation>Copiar</translation>
    </message>
    <message id="MENU_PASTE">
        <source>MENU_PASTE</source>
        <translation>Pegar</translation>
    </message>
    <message id="MENU_UNDO">
        <source>MENU_UNDO</source>
        <translation>Deshacer</translation>
    </message>
    <message id="MENU_SELECT_ALL">
        <source>MENU_SELECT_ALL</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="MENU_NEW">
        <source>MENU_NEW</source>
        <translation>Nuevo</translation>
    </message>
    <message id="MENU_SAVE">
        <source>MENU_SAVE</source>
        <translation>Guardar</translation>
    </message>
    <message id="MENU_SAVE_AS">
        <source>MENU_SAVE_AS</source>
        <translation>Guardar como</translation>
    </message>
    <message id="MENU_PRINT">
        <source>MENU_PRINT</source>
        <translation>Imprimir</translation>
    </message>
    <message id="MENU_FIND">
        <source>MENU_FIND</source>
        <translation>Buscar</translation>
    </message>
    <message id="MENU_HIDE_WIN">
        <source>MENU_HIDE_WIN</source>
        <translation>Ocultar ventana</translation>
    </message>
    <message id="MENU_CYCLE_WIN">
        <source>MENU_CYCLE_WIN</source>
        <translation>Alternar ventanas</translation>
    </message>
    <message id="MENU_CLOSE_WIN">
        <source>MENU_CLOSE_WIN</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message id="MENU_CLOSE_ALL_WIN">
        <source>MENU_CLOSE_ALL_WIN</source>
        <translation>Cerrar todo</translation>
    </message>
    <message id="MENU_MIN_WIN">
        <source>MENU_MIN_WIN</source>
        <translation>Minimizar ventana</translation>
    </message>
    <message id="MENU_ZOOM_IN">
        <source>MENU_ZOOM_IN</source>
        <translation>Acercar</translation>
    </message>
    <message id="MENU_ZOOM_OUT">
        <source>MENU_ZOOM_OUT</source>
        <translation>Alejar</translation>
    </message>
    <message id="MENU_OPEN_SPOT">
        <source>MENU_OPEN_SPOT</source>
        <translation>Búsqueda</translation>
    </message>
    <message id="MENU_APP_HELP">
        <source>MENU_APP_HELP</source>
        <translation>Ayuda de la aplicación</translation>
    </message>
    <message id="MENU_FULL_SCREENSHOT">
        <source>MENU_FULL_SCREENSHOT</source>
        <translation>Captura de pantalla</translation>
    </message>
    <message id="MENU_INVERT">
        <source>MENU_INVERT</source>
        <translation>Invertir colores</translation>
    </message>
    <message id="MENU_EXPOSE_ALL_WIN">
        <source>MENU_EXPOSE_ALL_WIN</source>
        <translation>Todas las ventanas</translation>
    </message>
    <message id="MENU_EXPOSE_APP_WIN">
        <source>MENU_EXPOSE_APP_WIN</source>
        <translation>Ventanas de la aplicación</translation>
    </message>
    <message id="MENU_EXPOSE_SHOW_DESK">
        <source>MENU_EXPOSE_SHOW_DESK</source>
        <translation>Mostrar escritorio</translation>
    </message>
    <message id="MENU_DASHBOARD">
        <source>MENU_DASHBOARD</source>
        <translation>Panel de control</translation>
    </message>
    <message id="MENU_PLAY_PAUSE">
        <source>MENU_PLAY_PAUSE</source>
        <translation>Reproducir/Pausa</translation>
    </message>
    <message id="MENU_STOP">
        <source>MENU_STOP</source>
        <translation>Detener</translation>
    </message>
    <message id="MENU_NEXT_TRACK">
        <source>MENU_NEXT_TRACK</source>
        <translation>Pista siguiente</translation>
    </message>
    <message id="MENU_PREV_TRACK">
        <source>MENU_PREV_TRACK</source>
        <translation>Pista anterior</translation>
    </message>
    <message id="MENU_NEXT_CHAP">
        <source>MENU_NEXT_CHAP</source>
        <translation>Capítulo siguiente</translation>
    </message>
    <message id="MENU_PREV_CHAP">
        <source>MENU_PREV_CHAP</source>
        <translation>Capítulo anterior</translation>
    </message>
    <message id="MENU_TOG_REP">
        <source>MENU_TOG_REP</source>
        <translation>Repetir sí/no</translation>
    </message>
    <message id="MENU_SHUF">
        <source>MENU_SHUF</source>
        <translation>Aleatorio sí/no</translation>
    </message>
    <message id="MENU_VOL_UP">
        <source>MENU_VOL_UP</source>
        <translation>Subir volumen</translation>
    </message>
    <message id="MENU_VOL_DWN">
        <source>MENU_VOL_DWN</source>
        <translation>Bajar volumen</translation>
    </message>
    <message id="MENU_MUTE">
        <source>MENU_MUTE</source>
        <translation>Silenciar</translation>
    </message>
    <message id="MENU_EJECT">
        <source>MENU_EJECT</source>
        <translation>Expulsar</translation>
    </message>
    <message id="KEYS_TAB">
        <source>KEYS_TAB</source>
        <translation>Tab</translation>
    </message>
    <message id="KEYS_SHIFT">
        <source>KEYS_SHIFT</source>
        <translation>Mayús</translation>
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
        <translation>Añadir pulsación</translation>
    </message>
    <message id="BUTTON_KEY_UP_NAME">
        <source>BUTTON_KEY_UP_NAME</source>
        <translation>Añadir liberación</translation>
    </message>
    <message id="BUTTON_MACRO">
        <source>BUTTON_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="BUTTON_SINGLE_KEY">
        <source>BUTTON_SINGLE_KEY</source>
        <translation>Tecla</translation>
    </message>
    <message id="CONFIG_AUTO_SAVE">
        <source>CONFIG_AUTO_SAVE</source>
        <translation>Guardar automáticamente</translation>
    </message>
    <message id="LABEL_APP_VERSION">
        <source>LABEL_APP_VERSION</source>
        <translation>Aplicación</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK_TEST">
        <source>LABEL_DOUBLE_CLICK_TEST</source>
        <translation>Haga doble clic en la imagen para probar</translation>
    </message>
    <message id="LABEL_FIRMWARE_VERSION">
        <source>LABEL_FIRMWARE_VERSION</source>
        <translation>Firmware</translation>
    </message>
    <message id="LABEL_KEY_ENTRY">
        <source>LABEL_KEY_ENTRY</source>
        <translation>Teclas</translation>
    </message>
    <message id="SCROLLER">
        <source>SCROLLER</source>
        <translation>Barra de desplazamiento</translation>
    </message>
    <message id="LABEL_KEY_ENTRY_HINT">
        <source>LABEL_KEY_ENTRY_HINT</source>
        <translation>Pulse las teclas que quiere asignar</translation>
    </message>
    <message id="LABEL_MACRO_DELAY">
        <source>LABEL_MACRO_DELAY</source>
        <translation>Retardo en milisegundos</translation>
    </message>
    <message id="LABEL_MOUSE">
        <source>LABEL_MOUSE</source>
        <translation>Ratón</translation>
    </message>
    <message id="LABEL_SPECIAL_KEYS">
        <source>LABEL_SPECIAL_KEYS</source>
        <translation>Teclas especiales</translation>
    </message>
    <message id="PANE_ADVANCED_FUNCTION">
        <source>PANE_ADVANCED_FUNCTION</source>
        <translation>Función avanzada</translation>
    </message>
    <message id="PANE_ADVANCED_SETTINGS">
        <source>PANE_ADVANCED_SETTINGS</source>
        <translation>Ajustes avanzados</translation>
    </message>
    <message id="PANE_POINTER">
        <source>PANE_POINTER</source>
        <translation>Ajustes del puntero</translation>
    </message>
    <message id="TARGET_DPI_UP">
        <source>TARGET_DPI_UP</source>
        <translation>Resolución siguiente</translation>
    </message>
    <message id="TARGET_DPI_DOWN">
        <source>TARGET_DPI_DOWN</source>
        <translation>Resolución anterior</translation>
    </message>
    <message id="TARGET_PROFILE_UP">
        <source>TARGET_PROFILE_UP</source>
        <translation>Perfil siguiente</translation>
    </message>
    <message id="TARGET_PROFILE_DOWN">
        <source>TARGET_PROFILE_DOWN</source>
        <translation>Perfil anterior</translation>
    </message>
    <message id="BUTTON_ACCELERATION_ON">
        <source>BUTTON_ACCELERATION_ON</source>
        <translation>Aceleración</translation>
    </message>
    <message id="BUTTON_ADVANCED_PANE">
        <source>BUTTON_ADVANCED_PANE</source>
        <translation>Avanzado</translation>
    </message>
    <message id="BUTTON_APPLY">
        <source>BUTTON_APPLY</source>
        <translation>Aplicar</translation>
    </message>
    <message id="BUTTON_CANCEL">
        <source>BUTTON_CANCEL</source>
        <translation>Cancelar</translation>
    </message>
    <message id="BUTTON_CONFIGURATION">
        <source>BUTTON_CONFIGURATION</source>
        <translation>Configuración…</translation>
    </message>
    <message id="BUTTON_DONE">
        <source>BUTTON_DONE</source>
        <translation>Hecho</translation>
    </message>
    <message id="BUTTON_FIRMWARE">
        <source>BUTTON_FIRMWARE</source>
        <translation>Actualizar firmware</translation>
    </message>
    <message id="BUTTON_HELP">
        <source>BUTTON_HELP</source>
        <translation>Ayuda</translation>
    </message>
    <message id="BUTTON_INSERT_DELAY">
        <source>BUTTON_INSERT_DELAY</source>
        <translation>Insertar pausa</translation>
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
        <translation>Aceptar</translation>
    </message>
    <message id="BUTTON_OTFS">
        <source>BUTTON_OTFS</source>
        <translation>Sensibilidad al vuelo</translation>
    </message>
    <message id="BUTTON_OTFS_ON_SCREEN">
        <source>BUTTON_OTFS_ON_SCREEN</source>
        <translation>Mostrar nivel</translation>
    </message>
    <message id="BUTTON_POINTER_PANE">
        <source>BUTTON_POINTER_PANE</source>
        <translation>Puntero</translation>
    </message>
    <message id="BUTTON_SEPARATE_XY">
        <source>BUTTON_SEPARATE_XY</source>
        <translation>X, Y separados</translation>
    </message>
    <message id="CLICK_WARN_TEXT">
        <source>CLICK_WARN_TEXT</source>
        <translation>Al menos un botón debe seguir siendo un clic; si no, el ratón ya no podría hacer clic.</translation>
    </message>
    <message id="CLICK_WARN_TITLE">
        <source>CLICK_WARN_TITLE</source>
        <translation>Un botón debe hacer clic</translation>
    </message>
    <message id="CONFIG_LOAD">
        <source>CONFIG_LOAD</source>
        <translation>Cargar…</translation>
    </message>
    <message id="CONFIG_RESET_ALL">
        <source>CONFIG_RESET_ALL</source>
        <translation>Restablecer todo</translation>
    </message>
    <message id="CONFIG_RESET_PROFILE">
        <source>CONFIG_RESET_PROFILE</source>
        <translation>Restablecer este perfil</translation>
    </message>
    <message id="CONFIG_SAVE">
        <source>CONFIG_SAVE</source>
        <translation>Guardar…</translation>
    </message>
    <message id="CONFIG_TEXT">
        <source>CONFIG_TEXT</source>
        <translation>Cargue o guarde los cinco perfiles en un solo archivo, o vuelva a los ajustes de fábrica.</translation>
    </message>
    <message id="CONFIG_TITLE">
        <source>CONFIG_TITLE</source>
        <translation>Configuración</translation>
    </message>
    <message id="CONFIRM_TEXT">
        <source>CONFIRM_TEXT</source>
        <translation>Los ajustes vuelven a los de fábrica. Esta acción no se puede deshacer.</translation>
    </message>
    <message id="CONFIRM_TITLE">
        <source>CONFIRM_TITLE</source>
        <translation>¿Está seguro?</translation>
    </message>
    <message id="DPI_1800">
        <source>DPI_1800</source>
        <translation>1800 ppp</translation>
    </message>
    <message id="DPI_3500">
        <source>DPI_3500</source>
        <translation>3500 ppp</translation>
    </message>
    <message id="DPI_450">
        <source>DPI_450</source>
        <translation>450 ppp</translation>
    </message>
    <message id="DPI_900">
        <source>DPI_900</source>
        <translation>900 ppp</translation>
    </message>
    <message id="LABEL_ACCELERATION">
        <source>LABEL_ACCELERATION</source>
        <translation>Aceleración</translation>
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
        <translation>Velocidad doble clic</translation>
    </message>
    <message id="LABEL_HAND">
        <source>LABEL_HAND</source>
        <translation>MANO</translation>
    </message>
    <message id="LABEL_LIGHTS">
        <source>LABEL_LIGHTS</source>
        <translation>LUCES</translation>
    </message>
    <message id="LABEL_MS">
        <source>LABEL_MS</source>
        <translation>ms</translation>
    </message>
    <message id="LABEL_PROFILE">
        <source>LABEL_PROFILE</source>
        <translation>PERFIL</translation>
    </message>
    <message id="LABEL_REPORT_RATE">
        <source>LABEL_REPORT_RATE</source>
        <translation>TASA DE INFORME</translation>
    </message>
    <message id="LABEL_RESOLUTION">
        <source>LABEL_RESOLUTION</source>
        <translation>RESOLUCIÓN</translation>
    </message>
    <message id="LABEL_SENSITIVITY">
        <source>LABEL_SENSITIVITY</source>
        <translation>Sensibilidad</translation>
    </message>
    <message id="LABEL_SENSITIVITY_X">
        <source>LABEL_SENSITIVITY_X</source>
        <translation>Sensibilidad horizontal</translation>
    </message>
    <message id="LABEL_SENSITIVITY_Y">
        <source>LABEL_SENSITIVITY_Y</source>
        <translation>Sensibilidad vertical</translation>
    </message>
    <message id="LABEL_WHEEL_SPEED">
        <source>LABEL_WHEEL_SPEED</source>
        <translation>Velocidad de rueda</translation>
    </message>
    <message id="MENU_ADVANCED_COMMANDS">
        <source>MENU_ADVANCED_COMMANDS</source>
        <translation>Comandos avanzados</translation>
    </message>
    <message id="MENU_BASIC_COMMANDS">
        <source>MENU_BASIC_COMMANDS</source>
        <translation>Comandos básicos</translation>
    </message>
    <message id="MENU_MEDIA_FUNCTIONS">
        <source>MENU_MEDIA_FUNCTIONS</source>
        <translation>Funciones multimedia</translation>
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
        <translation>Elija qué hace el botón con la resolución.</translation>
    </message>
    <message id="SETTINGS_TITLE">
        <source>SETTINGS_TITLE</source>
        <translation>Cambio de resolución</translation>
    </message>
    <message id="STARTUP_TEXT">
        <source>STARTUP_TEXT</source>
        <translation>No hay ningún ratón Sablecoil conectado. Puede editar los ajustes de todos modos; se aplicarán cuando conecte el ratón.</translation>
    </message>
    <message id="STARTUP_TITLE">
        <source>STARTUP_TITLE</source>
        <translation>No se encontró ningún ratón</translation>
    </message>
    <message id="SWITCH_TEXT">
        <source>SWITCH_TEXT</source>
        <translation>Elija el perfil al que cambia el botón.</translation>
    </message>
    <message id="SWITCH_TITLE">
        <source>SWITCH_TITLE</source>
        <translation>Cambio de perfil</translation>
    </message>
    <message id="TITLE_ADVANCED_FUNCTION">
        <source>TITLE_ADVANCED_FUNCTION</source>
        <translation>FUNCIÓN AVANZADA</translation>
    </message>
    <message id="TITLE_ADVANCED_SETTINGS">
        <source>TITLE_ADVANCED_SETTINGS</source>
        <translation>AVANZADO</translation>
    </message>
    <message id="TITLE_POINTER">
        <source>TITLE_POINTER</source>
        <translation>PUNTERO</translation>
    </message>
    <message id="LABEL_BUTTON_1">
        <source>LABEL_BUTTON_1</source>
        <translation>Botón 1 (izquierdo)</translation>
    </message>
    <message id="LABEL_BUTTON_2">
        <source>LABEL_BUTTON_2</source>
        <translation>Botón 2 (derecho)</translation>
    </message>
    <message id="LABEL_BUTTON_3">
        <source>LABEL_BUTTON_3</source>
        <translation>Botón 3 (rueda)</translation>
    </message>
    <message id="LABEL_BUTTON_4">
        <source>LABEL_BUTTON_4</source>
        <translation>Botón 4 (lateral, atrás)</translation>
    </message>
    <message id="LABEL_BUTTON_5">
        <source>LABEL_BUTTON_5</source>
        <translation>Botón 5 (lateral, delante)</translation>
    </message>
    <message id="LABEL_WHEEL_UP">
        <source>LABEL_WHEEL_UP</source>
        <translation>Rueda arriba</translation>
    </message>
    <message id="LABEL_WHEEL_DOWN">
        <source>LABEL_WHEEL_DOWN</source>
        <translation>Rueda abajo</translation>
    </message>
    <message id="LABEL_KEY_PRESS_RELEASE">
        <source>LABEL_KEY_PRESS_RELEASE</source>
        <translation>Pulsar, soltar</translation>
    </message>
    <message id="CTL_ERR_ALLOWED">
        <source>CTL_ERR_ALLOWED</source>
        <translation>%1 no está permitido aquí; elija uno de %2.</translation>
    </message>
    <message id="CTL_ERR_BUTTON">
        <source>CTL_ERR_BUTTON</source>
        <translation>«%1» no es un botón: use 1 a 5.</translation>
    </message>
    <message id="CTL_ERR_COMMAND">
        <source>CTL_ERR_COMMAND</source>
        <translation>orden desconocida «%1».</translation>
    </message>
    <message id="CTL_ERR_COMMAND_NAME">
        <source>CTL_ERR_COMMAND_NAME</source>
        <translation>nombre de comando desconocido «%1» (sablecoilctl help set los enumera).</translation>
    </message>
    <message id="CTL_ERR_EXPORT">
        <source>CTL_ERR_EXPORT</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message id="CTL_ERR_EXTRA">
        <source>CTL_ERR_EXTRA</source>
        <translation>«%1» inesperado.</translation>
    </message>
    <message id="CTL_ERR_FILE">
        <source>CTL_ERR_FILE</source>
        <translation>indique un solo archivo.</translation>
    </message>
    <message id="CTL_ERR_FUNCTION">
        <source>CTL_ERR_FUNCTION</source>
        <translation>función desconocida «%1».</translation>
    </message>
    <message id="CTL_ERR_HAND">
        <source>CTL_ERR_HAND</source>
        <translation>un ratón de primera generación no tiene ajuste de mano.</translation>
    </message>
    <message id="CTL_ERR_IMPORT">
        <source>CTL_ERR_IMPORT</source>
        <translation>%1 no se aplicó, nada cambió: %2</translation>
    </message>
    <message id="CTL_ERR_KEY">
        <source>CTL_ERR_KEY</source>
        <translation>tecla desconocida «%1».</translation>
    </message>
    <message id="CTL_ERR_MACRO_EMPTY">
        <source>CTL_ERR_MACRO_EMPTY</source>
        <translation>la macro está vacía.</translation>
    </message>
    <message id="CTL_ERR_MACRO_LONG">
        <source>CTL_ERR_MACRO_LONG</source>
        <translation>la macro tiene más de %1 pasos.</translation>
    </message>
    <message id="CTL_ERR_MACRO_PAUSE">
        <source>CTL_ERR_MACRO_PAUSE</source>
        <translation>«%1» no es una pausa de 1 a 99999 ms.</translation>
    </message>
    <message id="CTL_ERR_NOT_FOR_INPUT">
        <source>CTL_ERR_NOT_FOR_INPUT</source>
        <translation>%1 no admite esa función.</translation>
    </message>
    <message id="CTL_ERR_NO_CLICK">
        <source>CTL_ERR_NO_CLICK</source>
        <translation>al menos un botón debe hacer clic: nada cambió.</translation>
    </message>
    <message id="CTL_ERR_NO_HOST">
        <source>CTL_ERR_NO_HOST</source>
        <translation>no se pueden listar los ratones: %1</translation>
    </message>
    <message id="CTL_ERR_NO_MOUSE">
        <source>CTL_ERR_NO_MOUSE</source>
        <translation>no hay ningún ratón conectado.</translation>
    </message>
    <message id="CTL_ERR_NO_SETTINGS">
        <source>CTL_ERR_NO_SETTINGS</source>
        <translation>aún no hay ajustes: el agente los crea cuando ve el ratón por primera vez.</translation>
    </message>
    <message id="CTL_ERR_OPTION">
        <source>CTL_ERR_OPTION</source>
        <translation>opción desconocida «%1».</translation>
    </message>
    <message id="CTL_ERR_PROFILE">
        <source>CTL_ERR_PROFILE</source>
        <translation>«%1» no es un perfil: use 1 a 5.</translation>
    </message>
    <message id="CTL_ERR_RANGE">
        <source>CTL_ERR_RANGE</source>
        <translation>el valor debe estar entre %1 y %2.</translation>
    </message>
    <message id="CTL_ERR_SET">
        <source>CTL_ERR_SET</source>
        <translation>set necesita un ajuste y un valor.</translation>
    </message>
    <message id="CTL_ERR_SETTING">
        <source>CTL_ERR_SETTING</source>
        <translation>ajuste desconocido «%1».</translation>
    </message>
    <message id="CTL_ERR_VALUE">
        <source>CTL_ERR_VALUE</source>
        <translation>«%1» no es un valor para este ajuste.</translation>
    </message>
    <message id="CTL_ERR_WHEEL">
        <source>CTL_ERR_WHEEL</source>
        <translation>«%1» no es una dirección de rueda: use up o down.</translation>
    </message>
    <message id="CTL_ERR_WRITE">
        <source>CTL_ERR_WRITE</source>
        <translation>los ajustes no se guardaron: %1</translation>
    </message>
    <message id="CTL_HAND_LEFT">
        <source>CTL_HAND_LEFT</source>
        <translation>izquierda</translation>
    </message>
    <message id="CTL_HAND_RIGHT">
        <source>CTL_HAND_RIGHT</source>
        <translation>derecha</translation>
    </message>
    <message id="CTL_HELP_EXPORT">
        <source>CTL_HELP_EXPORT</source>
        <translation>Uso: sablecoilctl export ARCHIVO
Escribe toda la configuración (los cinco perfiles) en ARCHIVO como lista de propiedades, como Guardar en la aplicación.</translation>
    </message>
    <message id="CTL_HELP_IMPORT">
        <source>CTL_HELP_IMPORT</source>
        <translation>Uso: sablecoilctl import ARCHIVO
Aplica la configuración de ARCHIVO; un archivo que no es una configuración no cambia nada.</translation>
    </message>
    <message id="CTL_HELP_LIST">
        <source>CTL_HELP_LIST</source>
        <translation>Uso: sablecoilctl list [--json]
Enumera los ratones conectados: objeto D-Bus de la instancia del controlador, generación y versión del firmware.</translation>
    </message>
    <message id="CTL_HELP_MAIN">
        <source>CTL_HELP_MAIN</source>
        <translation>Uso: sablecoilctl [--json] ORDEN [ARGUMENTOS]

Órdenes:
  list                 los ratones conectados
  show                 el perfil actual
  set AJUSTE VALOR     cambiar un ajuste o la función de un botón
  export ARCHIVO       escribir toda la configuración en ARCHIVO
  import ARCHIVO       aplicar la configuración de ARCHIVO
  reset [--profile N]  la configuración de fábrica, o solo el perfil N
  help [ORDEN]         ayuda sobre una orden

Opciones: --json (list, show), --help, --version.
Estado de salida: 0 hecho, 1 uso o valor incorrecto, 2 sin ratón o problema de ajustes.</translation>
    </message>
    <message id="CTL_HELP_RESET">
        <source>CTL_HELP_RESET</source>
        <translation>Uso: sablecoilctl reset [--profile N]
Devuelve los cinco perfiles, o solo el perfil N, a la configuración de fábrica.</translation>
    </message>
    <message id="CTL_HELP_SET">
        <source>CTL_HELP_SET</source>
        <translation>Uso: sablecoilctl set AJUSTE VALOR
  profile 1-5 | resolution 450|900|1800|3500 | report-rate 125|500|1000
  lights on|off | wheel-light on|off | otf-sensitivity on|off | otf-display on|off
  hand left|right
  tracking 1-10 | master-sensitivity on|off | master-x 1-10 | master-y 1-10
  acceleration on|off|0-3 | scroll-speed 1-20 | double-click-speed 0-10
  button 1-5 FUNCIÓN | wheel up|down FUNCIÓN
FUNCIÓN: click (left), menu (right), double-click, pass-through, otf-sensitivity,
  scroll-up, scroll-down (rueda), off (none), key TECLA, command NOMBRE,
  macro PASOS, otf-macro PASOS (botones)
PASOS: TECLA, Shift+TECLA, down:TECLA, up:TECLA, 100ms; por ejemplo: macro Shift+A 100ms B
NOMBRE: copy, paste, cut, undo, select-all, play-pause, vol-up, mute, ...</translation>
    </message>
    <message id="CTL_HELP_SHOW">
        <source>CTL_HELP_SHOW</source>
        <translation>Uso: sablecoilctl show [--json]
Muestra el perfil actual: resolución, tasa de informe, luces, sensibilidades, mano y la función de cada botón y dirección de la rueda.</translation>
    </message>
    <message id="CTL_LIST_FIRMWARE">
        <source>CTL_LIST_FIRMWARE</source>
        <translation>firmware %1</translation>
    </message>
    <message id="CTL_LIST_FIRST">
        <source>CTL_LIST_FIRST</source>
        <translation>primera generación</translation>
    </message>
    <message id="CTL_LIST_SECOND">
        <source>CTL_LIST_SECOND</source>
        <translation>segunda generación</translation>
    </message>
    <message id="CTL_OFF">
        <source>CTL_OFF</source>
        <translation>desactivado</translation>
    </message>
    <message id="CTL_ON">
        <source>CTL_ON</source>
        <translation>activado</translation>
    </message>
    <message id="CTL_SEE_HELP">
        <source>CTL_SEE_HELP</source>
        <translation>Pruebe «sablecoilctl --help».</translation>
    </message>
    <message id="CTL_SHOW_HAND">
        <source>CTL_SHOW_HAND</source>
        <translation>Mano</translation>
    </message>
    <message id="CTL_SHOW_LIGHTS">
        <source>CTL_SHOW_LIGHTS</source>
        <translation>Luz del logotipo</translation>
    </message>
    <message id="CTL_SHOW_MASTER">
        <source>CTL_SHOW_MASTER</source>
        <translation>Sensibilidad global</translation>
    </message>
    <message id="CTL_SHOW_OTF_DISPLAY">
        <source>CTL_SHOW_OTF_DISPLAY</source>
        <translation>Indicador al vuelo</translation>
    </message>
    <message id="CTL_SHOW_PROFILE">
        <source>CTL_SHOW_PROFILE</source>
        <translation>Perfil</translation>
    </message>
    <message id="CTL_SHOW_REPORT_RATE">
        <source>CTL_SHOW_REPORT_RATE</source>
        <translation>Tasa de informe</translation>
    </message>
    <message id="CTL_SHOW_RESOLUTION">
        <source>CTL_SHOW_RESOLUTION</source>
        <translation>Resolución</translation>
    </message>
    <message id="CTL_SHOW_WHEEL_LIGHT">
        <source>CTL_SHOW_WHEEL_LIGHT</source>
        <translation>Luz de la rueda</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TITLE">
        <source>SAVE_NOT_TOLD_TITLE</source>
        <translation>Ajustes guardados, ratón sin avisar</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TEXT">
        <source>SAVE_NOT_TOLD_TEXT</source>
        <translation>Sus ajustes se guardaron, pero no se pudo avisar al agente del ratón, así que el ratón puede seguir usando los anteriores: %1.

Pulse Aplicar para avisarle de nuevo.</translation>
    </message>
    <message id="PREFS_CHANGED_TITLE">
        <source>PREFS_CHANGED_TITLE</source>
        <translation>Ajustes cambiados en otro lugar</translation>
    </message>
    <message id="PREFS_CHANGED_TEXT">
        <source>PREFS_CHANGED_TEXT</source>
        <translation>Otro programa ha cambiado los ajustes del ratón mientras esta ventana tiene cambios sin aplicar.

¿Conservar sus cambios (Aplicar los escribirá sobre los nuevos ajustes) o tomar los nuevos ajustes y descartar sus cambios?</translation>
    </message>
    <message id="PREFS_KEEP_MINE">
        <source>PREFS_KEEP_MINE</source>
        <translation>Conservar mis cambios</translation>
    </message>
    <message id="PREFS_TAKE_NEW">
        <source>PREFS_TAKE_NEW</source>
        <translation>Tomar los nuevos ajustes</translation>
    </message>
    <message id="HELP_WINDOW_TITLE">
        <source>HELP_WINDOW_TITLE</source>
        <translation>Ayuda de Sablecoil</translation>
    </message>
    <message id="PAGE_FAILED_TITLE">
        <source>PAGE_FAILED_TITLE</source>
        <translation>Página no abierta</translation>
    </message>
    <message id="PAGE_FAILED_TEXT">
        <source>PAGE_FAILED_TEXT</source>
        <translation>No se pudo abrir la página «%1»: no hay un navegador con el que abrirla y no es una de las páginas de ayuda instaladas con esta aplicación.</translation>
    </message>
</context>
</TS>
