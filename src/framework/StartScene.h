#pragma once
// The start scene "Start": the start component with the asset manager, the game's main component
// and the host message handler, built from resources/Scenes/Start.json. The run-time environment
// is fixed before the scene's first object is made.
void RegisterStartScene();
// False once the start scene was loaded and could not be built (its failure is logged): the
// program then stops with a failure instead of running an empty window.
bool StartSceneBuilt();
