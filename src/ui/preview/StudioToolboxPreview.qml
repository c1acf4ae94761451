import QtQuick
import Kivo

// The studio's toolbox as its popover shows it, with the duplicates tool chosen.
StudioToolboxView {
    selected: "Duplicates"
}
