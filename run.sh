#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
#   ./run.sh                          demonstration company 1
#   ./run.sh NUMERO CPF_CNPJ NOME     NOME with "|" for each blank, as the launcher writes it
set -euo pipefail
cd "$(dirname "$0")"

if [ $# -ne 0 ] && [ $# -ne 3 ]; then
  echo "Uso: ./run.sh [NUMERO_DA_FIRMA CPF_CNPJ NOME|DA|EMPRESA]" >&2
  exit 2
fi

scripts/install-deps.sh
scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela gráfica (DISPLAY vazio): rode com  xvfb-run -a ./run.sh $*" >&2
  exit 1
fi

if [ $# -eq 0 ]; then
  # The demonstration company reads a sample payroll made by the project;
  # FIRMA is pointed at it only while the ini leaves FIRMA empty.
  build/bin/sample_payroll build/folha-exemplo --ini build/bin/VxPPP.ini
fi

firma=${1:-1}
cnpj=${2:-86.420.975/0001-94}
nome=${3:-EMPRESA|DEMONSTRACAO|LTDA}
# The launcher's user and password words come first, as the suite passes them.
exec build/bin/VxPPP atendiz kol47 "$firma" "$cnpj" "$nome"
