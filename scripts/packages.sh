# Sourced by run and test: installs the Debian packages the build and the tests need.
TARVIK_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqscintilla2-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core clang libclang-rt-14-dev xvfb xauth openbox
  binutils-z80 z80asm srecord sdcc locales
)

# Where the program must read and write as in the C locale: Turkish, whose
# 'i' and 'I' are no case pair, in both its encodings, and German, whose
# decimal separator is a comma. Lines as /etc/locale.gen has them.
TARVIK_LOCALES=("tr_TR.UTF-8 UTF-8" "tr_TR ISO-8859-9" "de_DE.UTF-8 UTF-8")

# Runs a command as root, through sudo when needed.
tarvik_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

tarvik_install_packages() {
  local missing=()
  local p
  for p in "${TARVIK_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  tarvik_as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive tarvik_as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Enables and generates those of TARVIK_LOCALES that `locale -a` lacks; it
# lists "tr_TR.UTF-8" as "tr_TR.utf8".
tarvik_generate_locales() {
  local available missing=() entry name
  available=$(locale -a | tr 'A-Z' 'a-z')
  for entry in "${TARVIK_LOCALES[@]}"; do
    name=$(tr 'A-Z' 'a-z' <<<"${entry%% *}" | tr -d '-')
    grep -qxF "$name" <<<"$available" || missing+=("$entry")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Generating locales: ${missing[*]}"
  for entry in "${missing[@]}"; do
    if grep -qE "^# *$entry\$" /etc/locale.gen; then
      tarvik_as_root sed -i -E "s/^# *($entry)\$/\1/" /etc/locale.gen
    elif ! grep -qxF "$entry" /etc/locale.gen; then
      echo "$entry" | tarvik_as_root tee -a /etc/locale.gen >/dev/null
    fi
  done
  tarvik_as_root locale-gen
}
