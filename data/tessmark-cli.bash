# Bash completion for tessmark-cli: commands, options, band names, and the
# formats, bands and classes of the power chart.

_tessmark_cli_quote() {
    local word
    for word in "$@"; do
        printf '%q\n' "$word"
    done
}

_tessmark_cli_complete_from() {
    # $1: newline-separated candidates, matched against the word being typed.
    local IFS=$'\n' typed=${cur//\\/}
    typed=${typed#[\"\']}
    local matches=($(compgen -W "$1" -- "$typed"))
    COMPREPLY=($(_tessmark_cli_quote "${matches[@]}"))
}

_tessmark_cli_bands() {
    "${COMP_WORDS[0]}" bands --json 2>/dev/null | sed -n 's/.*"band":"\([^"]*\)".*/\1/p'
}

_tessmark_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "bands calc dump find power --help --version" -- "$cur"))
        return
    fi
    case ${COMP_WORDS[1]} in
        bands)
            COMPREPLY=($(compgen -W "--json" -- "$cur")) ;;
        calc)
            if ((COMP_CWORD == 2)); then
                _tessmark_cli_complete_from "$(_tessmark_cli_bands)"
            elif [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--uplink --json" -- "$cur"))
            fi ;;
        dump)
            if [[ $prev == --band ]]; then
                _tessmark_cli_complete_from "$(_tessmark_cli_bands)"
            else
                COMPREPLY=($(compgen -W "--band --json" -- "$cur"))
            fi ;;
        find)
            [[ $cur == -* ]] && COMPREPLY=($(compgen -W "--tolerance --json" -- "$cur")) ;;
        power)
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--list --json" -- "$cur"))
            elif ((COMP_CWORD == 2)); then
                COMPREPLY=($(compgen -W "GSM IS-136 AMPS" -- "$cur"))
            elif ((COMP_CWORD == 3)); then
                _tessmark_cli_complete_from "$("${COMP_WORDS[0]}" power --list --json 2>/dev/null |
                    sed -n "s/.*\"format\":\"${COMP_WORDS[2]}\",\"band\":\"\([^\"]*\)\".*/\1/p")"
            fi ;;
    esac
}

complete -F _tessmark_cli tessmark-cli
