// The total score is the sum of the level bests. A win is saved as one group, but a save made by an
// older build (or cut between its saves) can hold a new best whose points never reached the total,
// and since each later win only adds its improvement over the saved best, they would never come
// back. So the total is raised to the sum of the bests wherever it is about to be shown or posted.
#pragma once

namespace vortex {

class SaveFile;

/// Raises "totalScore" to the sum of every level's saved best ("highScore" + N) when it is below
/// it (or absent while some best exists), and gives the total as it now stands (0 when neither
/// exists). A total above the sum is left alone.
int HealTotalScore(SaveFile& save);

}  // namespace vortex
