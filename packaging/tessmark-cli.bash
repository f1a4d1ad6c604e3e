# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for tessmark-cli: commands, options, the band names of both
# catalogues, the formats, bands and classes of the power chart, and the
# values of a TDD pattern's fields.
#
# Band names hold blanks and parentheses. The candidates go back to readline
# unquoted, with the filenames option, so readline quotes each the way its
# word was begun: P-GSM becomes P-GSM\ 900, "P-GSM becomes "P-GSM 900".

# A word as the shell will pass it: without its opening quote and escapes.
_tessmark_cli_dequote() {
    local word=${1//\\/}
    word=${word#[\"\']}
    printf '%s' "${word%[\"\']}"
}

_tessmark_cli_complete_from() {
    # $1: newline-separated candidates, matched against the word being typed.
    local IFS=$'\n' typed
    typed=$(_tessmark_cli_dequote "$cur")
    COMPREPLY=($(compgen -W "$1" -- "$typed"))
    compopt -o filenames 2>/dev/null || true
}

# The band names of both catalogues, and the short forms of the 3GPP bands
# (B28 for E-UTRA Band 28, n78 for NR Band n78).
_tessmark_cli_bands() {
    "${COMP_WORDS[0]}" bands --json 2>/dev/null | sed -n \
        -e 's/.*"band":"E-UTRA Band \([0-9]*\)".*/E-UTRA Band \1\nB\1/p' \
        -e 's/.*"band":"NR Band \(n[0-9]*\)".*/NR Band \1\n\1/p' \
        -e '/"band":"\(E-UTRA\|NR\) Band/!s/.*"band":"\([^"]*\)".*/\1/p'
}

# The bands of the 3GPP tables alone, with their short forms; with "carrier",
# only those a carrier can be placed in (E-UTRA and NR).
_tessmark_cli_tgpp_bands() {
    "${COMP_WORDS[0]}" bands --json --tables 3gpp 2>/dev/null | sed -n \
        -e 's/.*"band":"E-UTRA Band \([0-9]*\)".*/E-UTRA Band \1\nB\1/p' \
        -e 's/.*"band":"NR Band \(n[0-9]*\)".*/NR Band \1\n\1/p' \
        -e "$([[ $1 == carrier ]] && echo d || echo 's/.*\"band\":\"\(UTRA Band [^\"]*\)\".*/\1/p')"
}

# The TDD bands of the 3GPP tables (E-UTRA and NR), for tdd.
_tessmark_cli_tdd_bands() {
    "${COMP_WORDS[0]}" bands --json --tables 3gpp 2>/dev/null | sed -n \
        -e '/"duplex":"TDD"/!d' \
        -e 's/.*"band":"E-UTRA Band \([0-9]*\)".*/E-UTRA Band \1\nB\1/p' \
        -e 's/.*"band":"NR Band \(n[0-9]*\)".*/NR Band \1\n\1/p'
}

# A word of the command line after an option, dequoted ("" if absent).
_tessmark_cli_option_value() {
    local i
    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == "$1" ]]; then
            _tessmark_cli_dequote "${COMP_WORDS[i + 1]}"
            return
        fi
    done
}

# The power chart's choices: its bands for a format, or its classes for a
# format and band, from `power --list --json`.
_tessmark_cli_power_choices() {
    local format band line
    format=$(_tessmark_cli_dequote "$1")
    "${COMP_WORDS[0]}" power --list --json 2>/dev/null | while IFS= read -r line; do
        [[ $line == "{\"format\":\"$format\","* ]] || continue
        band=${line#*\"band\":\"}
        band=${band%%\"*}
        if (($# == 1)); then
            printf '%s\n' "$band"
        elif [[ $band == "$(_tessmark_cli_dequote "$2")" ]]; then
            line=${line#*\"classes\":[}
            line=${line%]*}
            line=${line//\"/}
            printf '%s\n' ${line//,/ }
        fi
    done
}

# The commands, or the options of a command, as the program's command table
# lists them.
_tessmark_cli_words() {
    "${COMP_WORDS[0]}" --completion-words "$@" 2>/dev/null
}

_tessmark_cli_formats() {
    "${COMP_WORDS[0]}" bands --json 2>/dev/null | sed -n 's/.*"format":"\([^"]*\)".*/\1/p' | uniq
}

_tessmark_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$(_tessmark_cli_words)" -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]}
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_tessmark_cli_words "$command")" -- "$cur"))
        return
    fi
    case $prev in
        --band)
            _tessmark_cli_complete_from "$(_tessmark_cli_bands)"
            return ;;
        --format)
            # Without the filenames option: it would take the slash of
            # IS-136/AMPS for a directory and offer only "AMPS".
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_tessmark_cli_formats)" -- "$(_tessmark_cli_dequote "$cur")"))
            return ;;
        --tables)
            COMPREPLY=($(compgen -W "classic 3gpp all" -- "$cur"))
            return ;;
        --kind)
            COMPREPLY=($(compgen -W "mhz earfcn uarfcn nrarfcn gscn classic" -- "$cur"))
            return ;;
        --scs)
            # The SCSs the band lists; a TDD pattern without a band takes
            # every reference SCS.
            if [[ $command == tdd && ${COMP_WORDS[2]} == -* ]]; then
                COMPREPLY=($(compgen -W "15 30 60 120 480 960" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$(_tessmark_cli_words carrier --scs \
                    "$(_tessmark_cli_dequote "${COMP_WORDS[2]}")")" -- "$cur"))
            fi
            return ;;
        --period | --period2)
            COMPREPLY=($(compgen -W "0.5 0.625 1 1.25 2 2.5 3 4 5 10" -- "$cur"))
            return ;;
        --cp | --ul-cp)
            COMPREPLY=($(compgen -W "normal extended" -- "$cur"))
            return ;;
        --srs-uppts-add)
            COMPREPLY=($(compgen -W "0 2 4" -- "$cur"))
            return ;;
        --ssb-period)
            COMPREPLY=($(compgen -W "5 10 20 40 80 160" -- "$cur"))
            return ;;
        --ssb-position-qcl)
            COMPREPLY=($(compgen -W "1 2 4 8" -- "$cur"))
            return ;;
        --tdd-scs)
            COMPREPLY=($(compgen -W "15 30 60 120 480 960" -- "$cur"))
            return ;;
        --ssb-positions | --in-one-group | --group-presence | --pdcch-config-sib1 | --search-space0)
            return ;;
        --subframe-assignment)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6" -- "$cur"))
            return ;;
        --special-subframe)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7 8 9 10" -- "$cur"))
            return ;;
        --dl-slots | --dl-symbols | --ul-slots | --ul-symbols | \
            --dl-slots2 | --dl-symbols2 | --ul-slots2 | --ul-symbols2)
            return ;;
        --scs-common)
            COMPREPLY=($(compgen -W "15 30 60 120 480 960" -- "$cur"))
            return ;;
        --bw)
            # The bandwidths the carrier's band lists (at its --scs, if given).
            COMPREPLY=($(compgen -W "$(_tessmark_cli_words carrier --bw \
                "$(_tessmark_cli_dequote "${COMP_WORDS[2]}")" \
                "$(_tessmark_cli_option_value --scs)")" -- "$cur"))
            return ;;
        --channel | --mhz | --point-a | --nrb | --ssb-arfcn | --gscn | \
            --offset-to-carrier | --offset-to-point-a | --kssb | --coreset0)
            return ;;
        --tolerance | --harmonics | --order)
            return ;;
        --side)
            COMPREPLY=($(compgen -W "ue bs" -- "$cur"))
            return ;;
        --syntax)
            COMPREPLY=($(compgen -W "oai srsran rrc" -- "$cur"))
            return ;;
        --export)
            # What each command writes.
            case $command in
                scan) COMPREPLY=($(compgen -W "gqrx-bookmarks gqrx-bandplan sdrpp" -- "$cur")) ;;
                bands) COMPREPLY=($(compgen -W "gqrx-bandplan" -- "$cur")) ;;
                *) COMPREPLY=($(compgen -W "oai srsran rrc" -- "$cur")) ;;
            esac
            return ;;
        --ssb-scs)
            COMPREPLY=($(compgen -W "15 30 120 240 480 960" -- "$cur"))
            return ;;
        --victim)
            _tessmark_cli_complete_from "$(_tessmark_cli_tgpp_bands)"
            return ;;
    esac
    case $command in
        calc)
            ((COMP_CWORD == 2)) && _tessmark_cli_complete_from "$(_tessmark_cli_bands)" ;;
        carrier)
            ((COMP_CWORD == 2)) && _tessmark_cli_complete_from "$(_tessmark_cli_tgpp_bands carrier)" ;;
        tdd)
            ((COMP_CWORD == 2)) && _tessmark_cli_complete_from "$(_tessmark_cli_tdd_bands)" ;;
        scan)
            ((COMP_CWORD == 2)) && _tessmark_cli_complete_from "$(_tessmark_cli_bands)" ;;
        check)
            # Configuration files, any number of them.
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null || true ;;
        interference)
            # A transmitter begins with its band and a colon; what follows
            # the colon (the channel, the bandwidth) is the user's.
            if [[ $cur != *:* ]]; then
                _tessmark_cli_complete_from "$(_tessmark_cli_bands | sed 's/$/:/')"
                compopt -o nospace 2>/dev/null || true
            fi ;;
        power)
            if ((COMP_CWORD == 2)); then
                COMPREPLY=($(compgen -W "GSM IS-136 AMPS" -- "$cur"))
            elif ((COMP_CWORD == 3)); then
                _tessmark_cli_complete_from "$(_tessmark_cli_power_choices "${COMP_WORDS[2]}")"
            elif ((COMP_CWORD == 4)); then
                _tessmark_cli_complete_from \
                    "$(_tessmark_cli_power_choices "${COMP_WORDS[2]}" "${COMP_WORDS[3]}")"
            fi ;;
    esac
}

complete -F _tessmark_cli tessmark-cli
