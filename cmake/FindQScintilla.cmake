# Finds QScintilla for Qt 6 (Debian: libqscintilla2-qt6-dev), which ships no CMake package of its
# own: its headers sit in a "Qsci" folder beside Qt's and its library is libqscintilla2_qt6.
# Defines the imported target QScintilla::QScintilla.

get_target_property(_qscintilla_qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
find_path(QSCINTILLA_INCLUDE_DIR
  NAMES Qsci/qsciscintilla.h
  HINTS ${_qscintilla_qt_includes}
  PATH_SUFFIXES qt6)
find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintilla
  REQUIRED_VARS QSCINTILLA_LIBRARY QSCINTILLA_INCLUDE_DIR
  REASON_FAILURE_MESSAGE
    "QScintilla for Qt 6 is missing: install the Debian package libqscintilla2-qt6-dev (scripts/install-deps.sh does)")

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QSCINTILLA_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QSCINTILLA_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "Qt6::Widgets")
endif()
mark_as_advanced(QSCINTILLA_INCLUDE_DIR QSCINTILLA_LIBRARY)
