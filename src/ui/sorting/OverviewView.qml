import QtQuick
import Kivo

// The overview page: the sorting page.
SortingPlayground {
    objectName: "OverviewView"
}
