#pragma once
// Per-fruit caps of the reward configuration. Carried through the stored JSON unchanged; nothing in
// the game reads them.
struct FruitLimit {
  int orange = 0;
  int grape = 0;
  int watermelon = 0;
  int strawberry = 0;
  int lemon = 0;
  int banana = 0;
  int apple = 0;
  int kiwifruit = 0;
  int papaya = 0;
  int pumpkin = 0;
  int eggplant = 0;
  int avocado = 0;
  int pepper = 0;
  int carambola = 0;
  int pineapple = 0;
  int carrot = 0;
  int pear = 0;
  int corn = 0;
  int mango = 0;
  int durian = 0;
  int pitaya = 0;
  int cabbage = 0;
  int blueberry = 0;
  int litchi = 0;
};
