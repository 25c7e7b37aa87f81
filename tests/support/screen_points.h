// Where the scenario tests press on the game screen: the middle of a
// button's face or an icon.
#pragma once

struct Point {
  int x, y;
};
constexpr Point GoButton{325, 227};  // where the READY dialog puts the pointer
constexpr Point NewGameIcon{10, 10};
constexpr Point AboutIcon{608, 10};
constexpr Point ExitIcon{629, 10};  // the icon covers 619-639 by 0-20
