# Runs at install time: writes the desktop entry with the launcher's full path under the prefix
# chosen then (cmake --install --prefix ...). A menu entry that named the command alone would fail
# right after a first install to ~/.local, whose bin folder is on PATH only from the next log-in.
# Set before: vantrel_desktop_template, vantrel_desktop_entry (the file's name),
# vantrel_applications_dir (its folder, relative to the prefix).
set(launcher "${CMAKE_INSTALL_PREFIX}/bin/vantrel")
# The Exec key's quoting: the path between double quotes, in which " ` $ and \ take a backslash;
# then every backslash is doubled again, as in any string value of the file, and % is doubled.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
file(READ "${vantrel_desktop_template}" entry)
string(REPLACE "@LAUNCHER@" "\"${quoted}\"" entry "${entry}")
# Written straight into place, as an installed file is: nothing is left in the build folder that a
# later install by another user could not replace.
set(installed "${CMAKE_INSTALL_PREFIX}/${vantrel_applications_dir}/${vantrel_desktop_entry}")
message(STATUS "Installing: $ENV{DESTDIR}${installed}")
file(WRITE "$ENV{DESTDIR}${installed}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
