# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for rz5270-cli                           -*- shell-script -*-
# Installed as /usr/share/bash-completion/completions/rz5270-cli, where
# bash-completion loads it the first time rz5270-cli is completed.

# The serial devices rz5270-cli itself lists, then the port numbers 1 and 2
# (RZ5270_COM1, RZ5270_COM2). It lists them without opening any.
_rz5270_cli_ports()
{
    local paths
    paths=$(rz5270-cli ports --paths 2>/dev/null) || paths=
    printf '%s\n' $paths 1 2
}

_rz5270_cli()
{
    local cur prev words cword split
    # -s: "--sheet=VALUE" completes as "--sheet VALUE", as the program takes both.
    _init_completion -s || return

    # Options follow the command, which is the first word.
    local command=
    ((cword > 1)) && [[ ${words[1]} != -* ]] && command=${words[1]}
    # After --help or --version nothing more is taken.
    [[ -z $command ]] && ((cword > 1)) && return

    case $prev in
        -p | --port)
            COMPREPLY=($(compgen -W "$(_rz5270_cli_ports)" -- "$cur"))
            __ltrim_colon_completions "$cur"
            return
            ;;
        --sheet)
            COMPREPLY=($(compgen -W 'common memory int usa int-prv usa-prv free wx expert' \
                -- "$cur"))
            return
            ;;
        --region)
            COMPREPLY=($(compgen -W 'usa eur fra hol uk' -- "$cur"))
            return
            ;;
        --separator)
            # The semicolon quoted, as the shell must be given it.
            COMPREPLY=()
            [[ $cur != *\\* ]] && COMPREPLY=($(compgen -W ', tab' -- "$cur"))
            [[ '\;' == "$cur"* ]] && COMPREPLY+=('\;')
            return
            ;;
        --base)
            _filedir rpf
            return
            ;;
        -o | --output)
            # export writes CSV, import a clone file.
            if [[ $command == export ]]; then _filedir csv; else _filedir rpf; fi
            return
            ;;
    esac
    $split && return

    local options
    case $command in
        '') options='-h --help --version' ;;
        read) options='-p --port --force -q --quiet -h --help' ;;
        write)
            options='-p --port --verify -k --keep-identity --replace-identity --no-backup'
            options+=' --force -q --quiet -h --help'
            ;;
        check) options='-p --port -h --help' ;;
        show) options='--sheet --expert -h --help' ;;
        diff) options='-p --port -q --quiet -h --help' ;;
        export) options='-o --output --force --wide --sheet --separator -h --help' ;;
        import) options='--base --region -o --output --force -h --help' ;;
        ports) options='--paths -h --help' ;;
        archive) options='-h --help' ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        '')
            COMPREPLY=($(compgen -W 'read write check show diff export import ports archive' \
                -- "$cur"))
            ;;
        read | write | show | export) _filedir rpf ;;
        diff | check)
            # Any image may be the radio itself.
            _filedir rpf
            COMPREPLY+=($(compgen -W radio -- "$cur"))
            ;;
        import) _filedir csv ;;
    esac
}
complete -F _rz5270_cli rz5270-cli

# ex: filetype=sh
