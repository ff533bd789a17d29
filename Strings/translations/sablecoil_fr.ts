<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <translation>Charger une configuration</translation>
    </message>
    <message id="CONFIG_SAVE_TITLE">
        <source>CONFIG_SAVE_TITLE</source>
        <translation>Enregistrer la configuration</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TITLE">
        <source>CONFIG_LOAD_FAILED_TITLE</source>
        <translation>Configuration non chargée</translation>
    </message>
    <message id="CONFIG_LOAD_FAILED_TEXT">
        <source>CONFIG_LOAD_FAILED_TEXT</source>
        <translation>Le fichier de configuration « %1 » n’a pas été chargé : %2.

Vos réglages n’ont pas changé.</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TITLE">
        <source>CONFIG_SAVE_FAILED_TITLE</source>
        <translation>Configuration non enregistrée</translation>
    </message>
    <message id="CONFIG_SAVE_FAILED_TEXT">
        <source>CONFIG_SAVE_FAILED_TEXT</source>
        <translation>La configuration n’a pas pu être enregistrée sous « %1 » : %2.</translation>
    </message>
    <message id="SAVE_FAILED_TITLE">
        <source>SAVE_FAILED_TITLE</source>
        <translation>Réglages non enregistrés</translation>
    </message>
    <message id="SAVE_FAILED_TEXT">
        <source>SAVE_FAILED_TEXT</source>
        <translation>Vos réglages n’ont pas pu être enregistrés et la souris utilise toujours les précédents : %1.

Vos modifications sont toujours dans la fenêtre ; réessayez « Appliquer ».</translation>
    </message>
    <message id="MENU_CLICK">
        <source>MENU_CLICK</source>
        <translation>Clic</translation>
    </message>
    <message id="MENU_MENU">
        <source>MENU_MENU</source>
        <translation>Menu</translation>
    </message>
    <message id="MENU_DBL_CLICK">
        <source>MENU_DBL_CLICK</source>
        <translation>Double-clic</translation>
    </message>
    <message id="MENU_OTF_SEN">
        <source>MENU_OTF_SEN</source>
        <translation>Sensibilité à la volée</translation>
    </message>
    <message id="MENU_MACRO">
        <source>MENU_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="MENU_MACRO_OTFS">
        <source>MENU_MACRO_OTFS</source>
        <translation>Macro et sensibilité à la volée</translation>
    </message>
    <message id="MENU_DPI_SET">
        <source>MENU_DPI_SET</source>
        <translation>Choix résolution</translation>
    </message>
    <message id="MENU_SWT_PROF">
        <source>MENU_SWT_PROF</source>
        <translation>Choix profil</translation>
    </message>
    <message id="MENU_PASS_THR">
        <source>MENU_PASS_THR</source>
        <translation>Transmettre</translation>
    </message>
    <message id="MENU_SCR_UP">
        <source>MENU_SCR_UP</source>
        <translation>Défilement haut</translation>
    </message>
    <message id="MENU_SCR_DWN">
        <source>MENU_SCR_DWN</source>
        <translation>Défilement bas</translation>
    </message>
    <message id="MENU_BTN_OFF">
        <source>MENU_BTN_OFF</source>
        <translation>Bouton désactivé</translation>
    </message>
    <message id="MENU_ADV_FUNC">
        <source>MENU_ADV_FUNC</source>
        <translation>Fonction avancée…</translation>
    </message>
    <message id="MENU_CUT">
        <source>MENU_CUT</source>
        <translation>Couper</translation>
    </message>
    <message id="MENU_COPY">
        <source>MENU_COPY</source>
        <translation>Copier</translation>
    </message>
    <message id="MENU_PASTE">
        <source>MENU_PASTE</source>
        <translation>Coller</translation>
    </message>
    <message id="MENU_UNDO">
        <source>MENU_UNDO</source>
        <translation>Annuler</translation>
    </message>
    <message id="MENU_SELECT_ALL">
        <source>MENU_SELECT_ALL</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message id="MENU_NEW">
        <source>MENU_NEW</source>
        <translation>Nouveau</translation>
    </message>
    <message id="MENU_SAVE">
        <source>MENU_SAVE</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="MENU_SAVE_AS">
        <source>MENU_SAVE_AS</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message id="MENU_PRINT">
        <source>MENU_PRINT</source>
        <translation>Imprimer</translation>
    </message>
    <message id="MENU_FIND">
        <source>MENU_FIND</source>
        <translation>Rechercher</translation>
    </message>
    <message id="MENU_HIDE_WIN">
        <source>MENU_HIDE_WIN</source>
        <translation>Masquer la fenêtre</translation>
    </message>
    <message id="MENU_CYCLE_WIN">
        <source>MENU_CYCLE_WIN</source>
        <translation>Parcourir les fenêtres</translation>
    </message>
    <message id="MENU_CLOSE_WIN">
        <source>MENU_CLOSE_WIN</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message id="MENU_CLOSE_ALL_WIN">
        <source>MENU_CLOSE_ALL_WIN</source>
        <translation>Fermer tout</translation>
    </message>
    <message id="MENU_MIN_WIN">
        <source>MENU_MIN_WIN</source>
        <translation>Réduire la fenêtre</translation>
    </message>
    <message id="MENU_ZOOM_IN">
        <source>MENU_ZOOM_IN</source>
        <translation>Zoom avant</translation>
    </message>
    <message id="MENU_ZOOM_OUT">
        <source>MENU_ZOOM_OUT</source>
        <translation>Zoom arrière</translation>
    </message>
    <message id="MENU_OPEN_SPOT">
        <source>MENU_OPEN_SPOT</source>
        <translation>Recherche</translation>
    </message>
    <message id="MENU_APP_HELP">
        <source>MENU_APP_HELP</source>
        <translation>Aide de l’application</translation>
    </message>
    <message id="MENU_FULL_SCREENSHOT">
        <source>MENU_FULL_SCREENSHOT</source>
        <translation>Capture d’écran</translation>
    </message>
    <message id="MENU_INVERT">
        <source>MENU_INVERT</source>
        <translation>Inverser les couleurs</translation>
    </message>
    <message id="MENU_EXPOSE_ALL_WIN">
        <source>MENU_EXPOSE_ALL_WIN</source>
        <translation>Toutes les fenêtres</translation>
    </message>
    <message id="MENU_EXPOSE_APP_WIN">
        <source>MENU_EXPOSE_APP_WIN</source>
        <translation>Fenêtres de l’application</translation>
    </message>
    <message id="MENU_EXPOSE_SHOW_DESK">
        <source>MENU_EXPOSE_SHOW_DESK</source>
        <translation>Afficher le bureau</translation>
    </message>
    <message id="MENU_DASHBOARD">
        <source>MENU_DASHBOARD</source>
        <translation>Tableau de bord</translation>
    </message>
    <message id="MENU_PLAY_PAUSE">
        <source>MENU_PLAY_PAUSE</source>
        <translation>Lecture/Pause</translation>
    </message>
    <message id="MENU_STOP">
        <source>MENU_STOP</source>
        <translation>Arrêt</translation>
    </message>
    <message id="MENU_NEXT_TRACK">
        <source>MENU_NEXT_TRACK</source>
        <translation>Piste suivante</translation>
    </message>
    <message id="MENU_PREV_TRACK">
        <source>MENU_PREV_TRACK</source>
        <translation>Piste précédente</translation>
    </message>
    <message id="MENU_NEXT_CHAP">
        <source>MENU_NEXT_CHAP</source>
        <translation>Chapitre suivant</translation>
    </message>
    <message id="MENU_PREV_CHAP">
        <source>MENU_PREV_CHAP</source>
        <translation>Chapitre précédent</translation>
    </message>
    <message id="MENU_TOG_REP">
        <source>MENU_TOG_REP</source>
        <translation>Répétition oui/non</translation>
    </message>
    <message id="MENU_SHUF">
        <source>MENU_SHUF</source>
        <translation>Aléatoire oui/non</translation>
    </message>
    <message id="MENU_VOL_UP">
        <source>MENU_VOL_UP</source>
        <translation>Volume plus</translation>
    </message>
    <message id="MENU_VOL_DWN">
        <source>MENU_VOL_DWN</source>
        <translation>Volume moins</translation>
    </message>
    <message id="MENU_MUTE">
        <source>MENU_MUTE</source>
        <translation>Muet</translation>
    </message>
    <message id="MENU_EJECT">
        <source>MENU_EJECT</source>
        <translation>Éjecter</translation>
    </message>
    <message id="KEYS_TAB">
        <source>KEYS_TAB</source>
        <translation>Tab</translation>
    </message>
    <message id="KEYS_SHIFT">
        <source>KEYS_SHIFT</source>
        <translation>Maj</translation>
    </message>
    <message id="KEYS_OPT">
        <source>KEYS_OPT</source>
        <translation>Alt</translation>
    </message>
    <message id="KEYS_ESC">
        <source>KEYS_ESC</source>
        <translation>Échap</translation>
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
        <translation>Ajouter un appui</translation>
    </message>
    <message id="BUTTON_KEY_UP_NAME">
        <source>BUTTON_KEY_UP_NAME</source>
        <translation>Ajouter un relâchement</translation>
    </message>
    <message id="BUTTON_MACRO">
        <source>BUTTON_MACRO</source>
        <translation>Macro</translation>
    </message>
    <message id="BUTTON_SINGLE_KEY">
        <source>BUTTON_SINGLE_KEY</source>
        <translation>Touche</translation>
    </message>
    <message id="CONFIG_AUTO_SAVE">
        <source>CONFIG_AUTO_SAVE</source>
        <translation>Enregistrer automatiquement</translation>
    </message>
    <message id="LABEL_APP_VERSION">
        <source>LABEL_APP_VERSION</source>
        <translation>Application</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK_TEST">
        <source>LABEL_DOUBLE_CLICK_TEST</source>
        <translation>Double-cliquez sur l’image pour tester</translation>
    </message>
    <message id="LABEL_FIRMWARE_VERSION">
        <source>LABEL_FIRMWARE_VERSION</source>
        <translation>Firmware</translation>
    </message>
    <message id="LABEL_KEY_ENTRY">
        <source>LABEL_KEY_ENTRY</source>
        <translation>Touches</translation>
    </message>
    <message id="SCROLLER">
        <source>SCROLLER</source>
        <translation>Barre de défilement</translation>
    </message>
    <message id="LABEL_KEY_ENTRY_HINT">
        <source>LABEL_KEY_ENTRY_HINT</source>
        <translation>Appuyez sur les touches à attribuer</translation>
    </message>
    <message id="LABEL_MACRO_DELAY">
        <source>LABEL_MACRO_DELAY</source>
        <translation>Délai en millisecondes</translation>
    </message>
    <message id="LABEL_MOUSE">
        <source>LABEL_MOUSE</source>
        <translation>Souris</translation>
    </message>
    <message id="LABEL_SPECIAL_KEYS">
        <source>LABEL_SPECIAL_KEYS</source>
        <translation>Touches spéciales</translation>
    </message>
    <message id="PANE_ADVANCED_FUNCTION">
        <source>PANE_ADVANCED_FUNCTION</source>
        <translation>Fonction avancée</translation>
    </message>
    <message id="PANE_ADVANCED_SETTINGS">
        <source>PANE_ADVANCED_SETTINGS</source>
        <translation>Réglages avancés</translation>
    </message>
    <message id="PANE_POINTER">
        <source>PANE_POINTER</source>
        <translation>Réglages du pointeur</translation>
    </message>
    <message id="TARGET_DPI_UP">
        <source>TARGET_DPI_UP</source>
        <translation>Résolution suivante</translation>
    </message>
    <message id="TARGET_DPI_DOWN">
        <source>TARGET_DPI_DOWN</source>
        <translation>Résolution précédente</translation>
    </message>
    <message id="TARGET_PROFILE_UP">
        <source>TARGET_PROFILE_UP</source>
        <translation>Profil suivant</translation>
    </message>
    <message id="TARGET_PROFILE_DOWN">
        <source>TARGET_PROFILE_DOWN</source>
        <translation>Profil précédent</translation>
    </message>
    <message id="BUTTON_ACCELERATION_ON">
        <source>BUTTON_ACCELERATION_ON</source>
        <translation>Accélération</translation>
    </message>
    <message id="BUTTON_ADVANCED_PANE">
        <source>BUTTON_ADVANCED_PANE</source>
        <translation>Avancé</translation>
    </message>
    <message id="BUTTON_APPLY">
        <source>BUTTON_APPLY</source>
        <translation>Appliquer</translation>
    </message>
    <message id="BUTTON_CANCEL">
        <source>BUTTON_CANCEL</source>
        <translation>Annuler</translation>
    </message>
    <message id="BUTTON_CONFIGURATION">
        <source>BUTTON_CONFIGURATION</source>
        <translation>Configuration…</translation>
    </message>
    <message id="BUTTON_DONE">
        <source>BUTTON_DONE</source>
        <translation>Terminé</translation>
    </message>
    <message id="BUTTON_FIRMWARE">
        <source>BUTTON_FIRMWARE</source>
        <translation>MàJ du firmware</translation>
    </message>
    <message id="BUTTON_HELP">
        <source>BUTTON_HELP</source>
        <translation>Aide</translation>
    </message>
    <message id="BUTTON_INSERT_DELAY">
        <source>BUTTON_INSERT_DELAY</source>
        <translation>Insérer délai</translation>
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
        <translation>Sensibilité à la volée</translation>
    </message>
    <message id="BUTTON_OTFS_ON_SCREEN">
        <source>BUTTON_OTFS_ON_SCREEN</source>
        <translation>Afficher niveau</translation>
    </message>
    <message id="BUTTON_POINTER_PANE">
        <source>BUTTON_POINTER_PANE</source>
        <translation>Pointeur</translation>
    </message>
    <message id="BUTTON_SEPARATE_XY">
        <source>BUTTON_SEPARATE_XY</source>
        <translation>X, Y séparés</translation>
    </message>
    <message id="CLICK_WARN_TEXT">
        <source>CLICK_WARN_TEXT</source>
        <translation>Au moins un bouton doit rester un clic, sinon la souris ne pourrait plus cliquer.</translation>
    </message>
    <message id="CLICK_WARN_TITLE">
        <source>CLICK_WARN_TITLE</source>
        <translation>Un bouton doit cliquer</translation>
    </message>
    <message id="CONFIG_LOAD">
        <source>CONFIG_LOAD</source>
        <translation>Charger…</translation>
    </message>
    <message id="CONFIG_RESET_ALL">
        <source>CONFIG_RESET_ALL</source>
        <translation>Réinitialiser tout</translation>
    </message>
    <message id="CONFIG_RESET_PROFILE">
        <source>CONFIG_RESET_PROFILE</source>
        <translation>Réinitialiser ce profil</translation>
    </message>
    <message id="CONFIG_SAVE">
        <source>CONFIG_SAVE</source>
        <translation>Enregistrer…</translation>
    </message>
    <message id="CONFIG_TEXT">
        <source>CONFIG_TEXT</source>
        <translation>Chargez ou enregistrez les cinq profils dans un seul fichier, ou rétablissez les réglages d’usine.</translation>
    </message>
    <message id="CONFIG_TITLE">
        <source>CONFIG_TITLE</source>
        <translation>Configuration</translation>
    </message>
    <message id="CONFIRM_TEXT">
        <source>CONFIRM_TEXT</source>
        <translation>Les réglages reviennent aux réglages d’usine. Cette action est irréversible.</translation>
    </message>
    <message id="CONFIRM_TITLE">
        <source>CONFIRM_TITLE</source>
        <translation>Êtes-vous sûr ?</translation>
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
        <translation>Accélération</translation>
    </message>
    <message id="LABEL_AXIS_X">
        <source>LABEL_AXIS_X</source>
        <translation>Horizontale (X)</translation>
    </message>
    <message id="LABEL_AXIS_Y">
        <source>LABEL_AXIS_Y</source>
        <translation>Verticale (Y)</translation>
    </message>
    <message id="LABEL_DOUBLE_CLICK">
        <source>LABEL_DOUBLE_CLICK</source>
        <translation>Vitesse double-clic</translation>
    </message>
    <message id="LABEL_HAND">
        <source>LABEL_HAND</source>
        <translation>MAIN</translation>
    </message>
    <message id="LABEL_LIGHTS">
        <source>LABEL_LIGHTS</source>
        <translation>ÉCLAIRAGE</translation>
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
        <translation>TAUX DE RAPPORT</translation>
    </message>
    <message id="LABEL_RESOLUTION">
        <source>LABEL_RESOLUTION</source>
        <translation>RÉSOLUTION</translation>
    </message>
    <message id="LABEL_SENSITIVITY">
        <source>LABEL_SENSITIVITY</source>
        <translation>Sensibilité</translation>
    </message>
    <message id="LABEL_SENSITIVITY_X">
        <source>LABEL_SENSITIVITY_X</source>
        <translation>Sensibilité horizontale</translation>
    </message>
    <message id="LABEL_SENSITIVITY_Y">
        <source>LABEL_SENSITIVITY_Y</source>
        <translation>Sensibilité verticale</translation>
    </message>
    <message id="LABEL_WHEEL_SPEED">
        <source>LABEL_WHEEL_SPEED</source>
        <translation>Vitesse molette</translation>
    </message>
    <message id="MENU_ADVANCED_COMMANDS">
        <source>MENU_ADVANCED_COMMANDS</source>
        <translation>Commandes avancées</translation>
    </message>
    <message id="MENU_BASIC_COMMANDS">
        <source>MENU_BASIC_COMMANDS</source>
        <translation>Commandes de base</translation>
    </message>
    <message id="MENU_MEDIA_FUNCTIONS">
        <source>MENU_MEDIA_FUNCTIONS</source>
        <translation>Fonctions multimédias</translation>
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
        <translation>Choisissez l’effet du bouton sur la résolution.</translation>
    </message>
    <message id="SETTINGS_TITLE">
        <source>SETTINGS_TITLE</source>
        <translation>Changement de résolution</translation>
    </message>
    <message id="STARTUP_TEXT">
        <source>STARTUP_TEXT</source>
        <translation>Aucune souris Sablecoil n’est connectée. Vous pouvez tout de même modifier les réglages ; ils s’appliqueront dès que la souris sera branchée.</translation>
    </message>
    <message id="STARTUP_TITLE">
        <source>STARTUP_TITLE</source>
        <translation>Aucune souris trouvée</translation>
    </message>
    <message id="SWITCH_TEXT">
        <source>SWITCH_TEXT</source>
        <translation>Choisissez le profil auquel le bouton passe.</translation>
    </message>
    <message id="SWITCH_TITLE">
        <source>SWITCH_TITLE</source>
        <translation>Changement de profil</translation>
    </message>
    <message id="TITLE_ADVANCED_FUNCTION">
        <source>TITLE_ADVANCED_FUNCTION</source>
        <translation>FONCTION AVANCÉE</translation>
    </message>
    <message id="TITLE_ADVANCED_SETTINGS">
        <source>TITLE_ADVANCED_SETTINGS</source>
        <translation>AVANCÉ</translation>
    </message>
    <message id="TITLE_POINTER">
        <source>TITLE_POINTER</source>
        <translation>POINTEUR</translation>
    </message>
    <message id="LABEL_BUTTON_1">
        <source>LABEL_BUTTON_1</source>
        <translation>Bouton 1 (gauche)</translation>
    </message>
    <message id="LABEL_BUTTON_2">
        <source>LABEL_BUTTON_2</source>
        <translation>Bouton 2 (droit)</translation>
    </message>
    <message id="LABEL_BUTTON_3">
        <source>LABEL_BUTTON_3</source>
        <translation>Bouton 3 (molette)</translation>
    </message>
    <message id="LABEL_BUTTON_4">
        <source>LABEL_BUTTON_4</source>
        <translation>Bouton 4 (côté, arrière)</translation>
    </message>
    <message id="LABEL_BUTTON_5">
        <source>LABEL_BUTTON_5</source>
        <translation>Bouton 5 (côté, avant)</translation>
    </message>
    <message id="LABEL_WHEEL_UP">
        <source>LABEL_WHEEL_UP</source>
        <translation>Molette haut</translation>
    </message>
    <message id="LABEL_WHEEL_DOWN">
        <source>LABEL_WHEEL_DOWN</source>
        <translation>Molette bas</translation>
    </message>
    <message id="LABEL_KEY_PRESS_RELEASE">
        <source>LABEL_KEY_PRESS_RELEASE</source>
        <translation>Appui, relâche</translation>
    </message>
    <message id="CTL_ERR_ALLOWED">
        <source>CTL_ERR_ALLOWED</source>
        <translation>%1 n’est pas possible ici ; choisissez parmi %2.</translation>
    </message>
    <message id="CTL_ERR_BUTTON">
        <source>CTL_ERR_BUTTON</source>
        <translation>« %1 » n’est pas un bouton : utilisez 1 à 5.</translation>
    </message>
    <message id="CTL_ERR_COMMAND">
        <source>CTL_ERR_COMMAND</source>
        <translation>commande inconnue « %1 ».</translation>
    </message>
    <message id="CTL_ERR_COMMAND_NAME">
        <source>CTL_ERR_COMMAND_NAME</source>
        <translation>nom de commande inconnu « %1 » (sablecoilctl help set les liste).</translation>
    </message>
    <message id="CTL_ERR_EXPORT">
        <source>CTL_ERR_EXPORT</source>
        <translation>%1 n’a pas pu être écrit : %2</translation>
    </message>
    <message id="CTL_ERR_EXTRA">
        <source>CTL_ERR_EXTRA</source>
        <translation>« %1 » inattendu.</translation>
    </message>
    <message id="CTL_ERR_FILE">
        <source>CTL_ERR_FILE</source>
        <translation>indiquez un seul fichier.</translation>
    </message>
    <message id="CTL_ERR_FUNCTION">
        <source>CTL_ERR_FUNCTION</source>
        <translation>fonction inconnue « %1 ».</translation>
    </message>
    <message id="CTL_ERR_HAND">
        <source>CTL_ERR_HAND</source>
        <translation>une souris de première génération n’a pas de réglage de main.</translation>
    </message>
    <message id="CTL_ERR_IMPORT">
        <source>CTL_ERR_IMPORT</source>
        <translation>%1 n’a pas été pris, rien n’a changé : %2</translation>
    </message>
    <message id="CTL_ERR_KEY">
        <source>CTL_ERR_KEY</source>
        <translation>touche inconnue « %1 ».</translation>
    </message>
    <message id="CTL_ERR_MACRO_EMPTY">
        <source>CTL_ERR_MACRO_EMPTY</source>
        <translation>la macro est vide.</translation>
    </message>
    <message id="CTL_ERR_MACRO_LONG">
        <source>CTL_ERR_MACRO_LONG</source>
        <translation>la macro dépasse %1 étapes.</translation>
    </message>
    <message id="CTL_ERR_MACRO_PAUSE">
        <source>CTL_ERR_MACRO_PAUSE</source>
        <translation>« %1 » n’est pas une pause de 1 à 99999 ms.</translation>
    </message>
    <message id="CTL_ERR_NOT_FOR_INPUT">
        <source>CTL_ERR_NOT_FOR_INPUT</source>
        <translation>%1 ne peut pas prendre cette fonction.</translation>
    </message>
    <message id="CTL_ERR_NO_CLICK">
        <source>CTL_ERR_NO_CLICK</source>
        <translation>au moins un bouton doit cliquer : rien n’a changé.</translation>
    </message>
    <message id="CTL_ERR_NO_HOST">
        <source>CTL_ERR_NO_HOST</source>
        <translation>impossible de lister les souris : %1</translation>
    </message>
    <message id="CTL_ERR_NO_MOUSE">
        <source>CTL_ERR_NO_MOUSE</source>
        <translation>aucune souris branchée.</translation>
    </message>
    <message id="CTL_ERR_NO_SETTINGS">
        <source>CTL_ERR_NO_SETTINGS</source>
        <translation>il n’y a pas encore de réglages : l’agent les crée dès qu’il voit la souris.</translation>
    </message>
    <message id="CTL_ERR_OPTION">
        <source>CTL_ERR_OPTION</source>
        <translation>option inconnue « %1 ».</translation>
    </message>
    <message id="CTL_ERR_PROFILE">
        <source>CTL_ERR_PROFILE</source>
        <translation>« %1 » n’est pas un profil : utilisez 1 à 5.</translation>
    </message>
    <message id="CTL_ERR_RANGE">
        <source>CTL_ERR_RANGE</source>
        <translation>la valeur doit être entre %1 et %2.</translation>
    </message>
    <message id="CTL_ERR_SET">
        <source>CTL_ERR_SET</source>
        <translation>set demande un réglage et une valeur.</translation>
    </message>
    <message id="CTL_ERR_SETTING">
        <source>CTL_ERR_SETTING</source>
        <translation>réglage inconnu « %1 ».</translation>
    </message>
    <message id="CTL_ERR_VALUE">
        <source>CTL_ERR_VALUE</source>
        <translation>« %1 » n’est pas une valeur pour ce réglage.</translation>
    </message>
    <message id="CTL_ERR_WHEEL">
        <source>CTL_ERR_WHEEL</source>
        <translation>« %1 » n’est pas un sens de molette : utilisez up ou down.</translation>
    </message>
    <message id="CTL_ERR_WRITE">
        <source>CTL_ERR_WRITE</source>
        <translation>les réglages n’ont pas été enregistrés : %1</translation>
    </message>
    <message id="CTL_HAND_LEFT">
        <source>CTL_HAND_LEFT</source>
        <translation>gauche</translation>
    </message>
    <message id="CTL_HAND_RIGHT">
        <source>CTL_HAND_RIGHT</source>
        <translation>droite</translation>
    </message>
    <message id="CTL_HELP_EXPORT">
        <source>CTL_HELP_EXPORT</source>
        <translation>Usage : sablecoilctl export FICHIER
Écrit toute la configuration (les cinq profils) dans FICHIER en liste de propriétés, comme Enregistrer dans l’application.</translation>
    </message>
    <message id="CTL_HELP_IMPORT">
        <source>CTL_HELP_IMPORT</source>
        <translation>Usage : sablecoilctl import FICHIER
Prend et applique la configuration de FICHIER ; un fichier qui n’en est pas une ne change rien.</translation>
    </message>
    <message id="CTL_HELP_LIST">
        <source>CTL_HELP_LIST</source>
        <translation>Usage : sablecoilctl list [--json]
Liste les souris branchées : objet D-Bus de l’instance du pilote, génération et version du micrologiciel.</translation>
    </message>
    <message id="CTL_HELP_MAIN">
        <source>CTL_HELP_MAIN</source>
        <translation>Usage : sablecoilctl [--json] COMMANDE [ARGUMENTS]

Commandes :
  list                 les souris branchées
  show                 le profil actuel
  set RÉGLAGE VALEUR   changer un réglage ou la fonction d’un bouton
  export FICHIER       écrire toute la configuration dans FICHIER
  import FICHIER       prendre la configuration de FICHIER
  reset [--profile N]  la configuration d’usine, ou le seul profil N
  help [COMMANDE]      aide sur une commande

Options : --json (list, show), --help, --version.
Code de sortie : 0 fait, 1 mauvais usage ou valeur, 2 pas de souris ou problème de réglages.</translation>
    </message>
    <message id="CTL_HELP_RESET">
        <source>CTL_HELP_RESET</source>
        <translation>Usage : sablecoilctl reset [--profile N]
Remet les cinq profils, ou le seul profil N, à la configuration d’usine.</translation>
    </message>
    <message id="CTL_HELP_SET">
        <source>CTL_HELP_SET</source>
        <translation>Usage : sablecoilctl set RÉGLAGE VALEUR
  profile 1-5 | resolution 450|900|1800|3500 | report-rate 125|500|1000
  lights on|off | wheel-light on|off | otf-sensitivity on|off | otf-display on|off
  hand left|right
  tracking 1-10 | master-sensitivity on|off | master-x 1-10 | master-y 1-10
  acceleration on|off|0-3 | scroll-speed 1-20 | double-click-speed 0-10
  button 1-5 FONCTION | wheel up|down FONCTION
FONCTION : click (left), menu (right), double-click, pass-through, otf-sensitivity,
  scroll-up, scroll-down (molette), off (none), key TOUCHE, command NOM,
  macro ÉTAPES, otf-macro ÉTAPES (boutons)
ÉTAPES : TOUCHE, Shift+TOUCHE, down:TOUCHE, up:TOUCHE, 100ms ; par exemple : macro Shift+A 100ms B
NOM : copy, paste, cut, undo, select-all, play-pause, vol-up, mute, ...</translation>
    </message>
    <message id="CTL_HELP_SHOW">
        <source>CTL_HELP_SHOW</source>
        <translation>Usage : sablecoilctl show [--json]
Affiche le profil actuel : résolution, taux de rapport, lumières, sensibilités, main et la fonction de chaque bouton et sens de molette.</translation>
    </message>
    <message id="CTL_LIST_FIRMWARE">
        <source>CTL_LIST_FIRMWARE</source>
        <translation>micrologiciel %1</translation>
    </message>
    <message id="CTL_LIST_FIRST">
        <source>CTL_LIST_FIRST</source>
        <translation>première génération</translation>
    </message>
    <message id="CTL_LIST_SECOND">
        <source>CTL_LIST_SECOND</source>
        <translation>deuxième génération</translation>
    </message>
    <message id="CTL_OFF">
        <source>CTL_OFF</source>
        <translation>désactivé</translation>
    </message>
    <message id="CTL_ON">
        <source>CTL_ON</source>
        <translation>activé</translation>
    </message>
    <message id="CTL_SEE_HELP">
        <source>CTL_SEE_HELP</source>
        <translation>Essayez « sablecoilctl --help ».</translation>
    </message>
    <message id="CTL_SHOW_HAND">
        <source>CTL_SHOW_HAND</source>
        <translation>Main</translation>
    </message>
    <message id="CTL_SHOW_LIGHTS">
        <source>CTL_SHOW_LIGHTS</source>
        <translation>Lumière du logo</translation>
    </message>
    <message id="CTL_SHOW_MASTER">
        <source>CTL_SHOW_MASTER</source>
        <translation>Sensibilité globale</translation>
    </message>
    <message id="CTL_SHOW_OTF_DISPLAY">
        <source>CTL_SHOW_OTF_DISPLAY</source>
        <translation>Affichage à la volée</translation>
    </message>
    <message id="CTL_SHOW_PROFILE">
        <source>CTL_SHOW_PROFILE</source>
        <translation>Profil</translation>
    </message>
    <message id="CTL_SHOW_REPORT_RATE">
        <source>CTL_SHOW_REPORT_RATE</source>
        <translation>Taux de rapport</translation>
    </message>
    <message id="CTL_SHOW_RESOLUTION">
        <source>CTL_SHOW_RESOLUTION</source>
        <translation>Résolution</translation>
    </message>
    <message id="CTL_SHOW_WHEEL_LIGHT">
        <source>CTL_SHOW_WHEEL_LIGHT</source>
        <translation>Lumière de la molette</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TITLE">
        <source>SAVE_NOT_TOLD_TITLE</source>
        <translation>Réglages enregistrés, souris non prévenue</translation>
    </message>
    <message id="SAVE_NOT_TOLD_TEXT">
        <source>SAVE_NOT_TOLD_TEXT</source>
        <translation>Vos réglages ont été enregistrés, mais l’agent de la souris n’a pas pu en être prévenu ; la souris utilise peut-être encore les précédents : %1.

Cliquez sur Appliquer pour le prévenir à nouveau.</translation>
    </message>
    <message id="PREFS_CHANGED_TITLE">
        <source>PREFS_CHANGED_TITLE</source>
        <translation>Réglages modifiés ailleurs</translation>
    </message>
    <message id="PREFS_CHANGED_TEXT">
        <source>PREFS_CHANGED_TEXT</source>
        <translation>Un autre programme a modifié les réglages de la souris alors que cette fenêtre contient des modifications non appliquées.

Garder vos modifications (Appliquer les écrira par-dessus les nouveaux réglages) ou prendre les nouveaux réglages et abandonner vos modifications ?</translation>
    </message>
    <message id="PREFS_KEEP_MINE">
        <source>PREFS_KEEP_MINE</source>
        <translation>Garder mes modifications</translation>
    </message>
    <message id="PREFS_TAKE_NEW">
        <source>PREFS_TAKE_NEW</source>
        <translation>Prendre les nouveaux réglages</translation>
    </message>
    <message id="HELP_WINDOW_TITLE">
        <source>HELP_WINDOW_TITLE</source>
        <translation>Aide de Sablecoil</translation>
    </message>
    <message id="PAGE_FAILED_TITLE">
        <source>PAGE_FAILED_TITLE</source>
        <translation>Page non ouverte</translation>
    </message>
    <message id="PAGE_FAILED_TEXT">
        <source>PAGE_FAILED_TEXT</source>
        <translation>La page « %1 » n’a pas pu être ouverte : aucun navigateur ne peut l’ouvrir, et elle ne fait pas partie des pages d’aide installées avec cette application.</translation>
    </message>
</context>
</TS>
