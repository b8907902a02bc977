#pragma once

// The host keeps one translation table per situation, and every screen and its messages
// belong to one. The numbers are the host's: they are listed here once, by screen.
namespace Situazioni {

// The project every table is asked for.
inline constexpr int Progetto = 532;

inline constexpr int MainForm = 1;              // main menu
inline constexpr int Impostazioni = 2;          // settings
inline constexpr int IngressoColli = 3;         // goods-in menu
inline constexpr int RiposizColliMenu = 4;      // repositioning menu
inline constexpr int UscitaColliMenu = 5;       // goods-out menu
inline constexpr int UscitaCartoni = 6;         // pick list and cartons, and its frames' messages
inline constexpr int UscitaColliInterrogaLista = 7; // pending cartons of a pick list
inline constexpr int InColliINuovo = 8;         // new and commerce goods in, and their frames' messages
inline constexpr int InColliClassM = 9;         // classic goods in M, and the messages of every classic frame
inline constexpr int InColliClassP = 10;        // classic goods in P (its frames still use 9)
inline constexpr int RiposizColli = 11;         // package repositioning, and its frames' messages
inline constexpr int ControlliColli = 12;       // checks menu
inline constexpr int Labrix = 13;               // scan and print
inline constexpr int LabrixImpostazioni = 14;   // print-server settings
inline constexpr int PosizPallet = 15;          // pallet positioning, and its frames' messages
inline constexpr int ControlloPallet = 16;      // pallet check, and its frames' messages
inline constexpr int ControlloColli = 17;       // package check, and its frames' messages
inline constexpr int DummyLabel = 18;           // placeholder labels

} // namespace Situazioni
