#pragma once
// The stand-in user record the server roads of the story app filled; kept empty on purpose.
struct SimulationUserData {};
