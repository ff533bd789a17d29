# SPDX-License-Identifier: MIT
# bash completion for sablecoilctl: commands, settings, functions and files.
_sablecoilctl() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    fi

    local commands="list show set export import reset help"
    local settings="profile resolution report-rate lights wheel-light hand tracking
        master-sensitivity master-x master-y acceleration scroll-speed double-click-speed
        otf-display otf-sensitivity button wheel"
    local functions="click left menu right double-click pass-through otf-sensitivity
        scroll-up scroll-down off none key command macro otf-macro"
    local commandNames="cut copy paste undo select-all new save save-as print find
        expose-all-win expose-app-win expose-show-desk dashboard hide-win cycle-win close-win
        close-all-win min-win zoom-in zoom-out open-spot app-help full-screenshot invert
        play-pause stop prev-track next-track prev-chap next-chap tog-rep shuf vol-up vol-dwn
        mute eject"

    # The command is the first word that is not an option.
    local i command="" at=0
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            at=$i
            break
        fi
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--json --help --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        fi
        return
    fi

    local n=$((cword - at))
    case $command in
    help)
        [[ $n -eq 1 ]] && mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        ;;
    export | import)
        [[ $n -eq 1 ]] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    reset)
        if [[ $prev == --profile ]]; then
            mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 5" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "--profile" -- "$cur")
        fi
        ;;
    list | show)
        mapfile -t COMPREPLY < <(compgen -W "--json" -- "$cur")
        ;;
    set)
        local setting=${words[at + 1]}
        if [[ $n -eq 1 ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$settings" -- "$cur")
        elif [[ $n -eq 2 ]]; then
            case $setting in
            profile) mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 5" -- "$cur") ;;
            resolution) mapfile -t COMPREPLY < <(compgen -W "450 900 1800 3500" -- "$cur") ;;
            report-rate) mapfile -t COMPREPLY < <(compgen -W "125 500 1000" -- "$cur") ;;
            lights | wheel-light | otf-display | otf-sensitivity | master-sensitivity | acceleration)
                mapfile -t COMPREPLY < <(compgen -W "on off" -- "$cur") ;;
            hand) mapfile -t COMPREPLY < <(compgen -W "left right" -- "$cur") ;;
            button) mapfile -t COMPREPLY < <(compgen -W "1 2 3 4 5" -- "$cur") ;;
            wheel) mapfile -t COMPREPLY < <(compgen -W "up down" -- "$cur") ;;
            esac
        elif [[ $n -eq 3 && ($setting == button || $setting == wheel) ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$functions" -- "$cur")
        elif [[ $n -eq 4 && ${words[at + 3]} == command ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$commandNames" -- "$cur")
        fi
        ;;
    esac
}
complete -F _sablecoilctl sablecoilctl
