/*
 * Checks that mostSpecificGrant picks the grant with the longest path containing the file, and
 * gives null when none contains it.
 */
#include "core/models/project.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(MostSpecificGrant, LongestContainingPathFirstListedOnATie) {
    const auto grant = [](const QString& path) { return FolderGrant{newUuid(), {}, path, FolderGrant::Role::watch}; };
    const std::vector grants{grant("/home/an/Work"), grant("/home/an"), grant("/home/an/Work/Acme"),
                             grant("/home/an/Work/Acme"), grant("/home/an/Work/Acme Ltd")};
    const FilePath inAcme = FilePath::absolute("/home/an/Work/Acme/brief.pdf");
    // The result points into the caller's vector, so comparing addresses tells the equal paths at
    // indexes 2 and 3 apart.
    EXPECT_EQ(mostSpecificGrant(grants, inAcme), &grants[2]);
    EXPECT_EQ(mostSpecificGrant(grants, FilePath::absolute("/home/an/notes.txt")), &grants[1]);
    EXPECT_EQ(mostSpecificGrant(grants, FilePath::absolute("/srv/shared/a.png")), nullptr);
}
