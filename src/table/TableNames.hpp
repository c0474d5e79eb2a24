#pragma once

namespace table {

/// The names the table's objects are created with in "GameScene" and found by at every use; a
/// contact is told by the other object's name. State dumps and tests outside the game read them
/// too, so a name changes here or not at all.
struct TableNames {
  /// The table's own scene.
  static constexpr const char* kScene = "GameScene";
  /// The balls, cue ball first, and the cushion around the cloth.
  static constexpr const char* kWhite = "ballwhite";
  static constexpr const char* kRed = "ballred";
  static constexpr const char* kYellow = "ballyellow";
  static constexpr const char* kBalls[3] = {kWhite, kRed, kYellow};
  static constexpr const char* kCushion = "frenchtable";
  /// The four markers of the playing area: Up, Down, Left, Right, in this order.
  static constexpr const char* kBoundaryHolder = "BoundaryHolder";
  /// The shot's indicators in the HUD: red hit, yellow hit, then the four stars.
  static constexpr const char* kRedHit = "ballone";
  static constexpr const char* kYellowHit = "balltwo";
  static constexpr const char* kStars[4] = {"starytwo", "starythree", "staryfour", "staryfive"};
  /// The HUD's texts, children of kCanvas, and the level arrows beside them.
  static constexpr const char* kCanvas = "Canvas";
  static constexpr const char* kTextLevel = "TextLevel";
  static constexpr const char* kTextScore = "TextScore";
  static constexpr const char* kTextHighScore = "TextHighScore";
  static constexpr const char* kTextStars = "TextStars";
  static constexpr const char* kArrowLeft = "arrow-left";
  static constexpr const char* kArrowRight = "arrow-right";
  /// The first-run lesson over the table and the "?" that shows it again.
  static constexpr const char* kLesson = "lesson";
  static constexpr const char* kButtonHelp = "buttonhelp";
  /// The hint control, the proving stroke's dotted direction and its strength on the slider, and
  /// the paths of the three balls it plays, cue ball first.
  static constexpr const char* kButtonHint = "buttonhint";
  static constexpr const char* kHintLine = "hintline";
  static constexpr const char* kHintMark = "hintmark";
  static constexpr const char* kHintPaths[3] = {"hintpathwhite", "hintpathred", "hintpathyellow"};
  /// The control that plays the last shot again, and the balls and paths the replay draws.
  static constexpr const char* kButtonReplay = "buttonreplay";
  static constexpr const char* kReplayBalls[3] = {"replaywhite", "replayred", "replayyellow"};
  static constexpr const char* kReplayPaths[3] = {"replaypathwhite", "replaypathred", "replaypathyellow"};
  /// The spin selector's overlay: its root, the mask under it, the large ball and its cross.
  static constexpr const char* kSpinOverlay = "ballwhitespin";
  static constexpr const char* kSpinMask = "fademask";
  static constexpr const char* kSpinBall = "ballbigwhite";
  static constexpr const char* kSpinCross = "smallcrossaim";
  /// The aim line, created by the cue.
  static constexpr const char* kAimLine = "Line";
  /// The aim aid: its holder, the ghost cue ball at the first contact, and the stubs of the
  /// object ball's and the cue ball's paths from there.
  static constexpr const char* kAimAid = "aimaid";
  static constexpr const char* kGhostBall = "ghostball";
  static constexpr const char* kObjectPath = "objectpath";
  static constexpr const char* kCuePath = "cuepath";
};

}  // namespace table
