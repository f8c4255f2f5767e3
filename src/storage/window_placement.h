#pragma once

#include <QFlags>
#include <QString>

class QRect;
class QWidget;

namespace vantrel {

class IniFile;

// The keys of a window's placement: names of the settings file's and a package's format, kept byte
// for byte as files already written hold them.
inline const QString FormVersionKey = QStringLiteral("FormVersion");
inline const QString FlagsKey = QStringLiteral("Flags");
inline const QString ShowCmdKey = QStringLiteral("ShowCmd");
inline const QString PixelsPerInchKey = QStringLiteral("PixelsPerInch");
// Each also stored under the name followed by the screen's size, "NormPos(1920x1080)".
inline const QString MinMaxPosKey = QStringLiteral("MinMaxPos");
inline const QString NormPosKey = QStringLiteral("NormPos");
inline const QString VisibleKey = QStringLiteral("Visible");

enum PlacementOption { PlacementState = 0x1, PlacementPosition = 0x2 };
Q_DECLARE_FLAGS(PlacementOptions, PlacementOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PlacementOptions)

// Where a window stands, as the settings file and a package keep it: the placement keys above, in a
// section.
void writePlacement(IniFile &file, const QString &section, const QWidget *window, int version, bool visible);

// The section's FormVersionKey; 0 when absent or unreadable.
int storedVersion(const IniFile &file, const QString &section);

// Moves the window to its stored place (a sizeable window also takes the stored size) when the
// place was stored at this screen's density, kept wholly on the screen's available area; sets the
// stored state. What the section lacks leaves the window as it is. Whether the window took a stored
// place.
bool restorePlacement(const IniFile &file, const QString &section, QWidget *window, PlacementOptions options);

// A window's outer frame moved, and made smaller if need be, so that it lies wholly on the available
// area of the screen it is on (the primary screen when it is on none): a stored place cannot put a
// window out of reach after a change of screens.
QRect keptOnScreen(const QRect &frame, const QWidget *window);

} // namespace vantrel
