#pragma once
// Base of the values a step sequence yields to pause its routine.
class CCoroutineYieldBase {};
