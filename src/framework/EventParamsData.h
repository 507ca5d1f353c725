#pragma once
// Kept as the parameter record that event senders of the story screens once filled.
struct EventParamsData {};
