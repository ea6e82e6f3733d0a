#pragma once
// What became of a save that an action may trigger (passing a level): none was due, it was queued
// (GameSaver::WaitForSaves says whether it reached the disk), or it failed at once
// (GameSaver::lastSaveError says why).
enum class SaveResult { NotDue, Saved, Failed };
