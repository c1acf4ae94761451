import QtQuick
import Kivo

// The match page: the same sorting page as the overview.
SortingPlayground {
    objectName: "MatchView"
}
