/*
 * Writes the table's texts and indicator pictures, looking each object up by name whenever it
 * changes. A stroke's indicators are first set idle, then lit as the shot goes on, while a rated
 * Practice shot adds to totals held here and passes through the score text, which also keeps the
 * stored high score.
 */
#include "table/TableHud.hpp"

#include "platform/base/Numbers.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "table/PlayPrefs.hpp"
#include "table/Shot.hpp"
#include "table/ShotRating.hpp"
#include "table/TableNames.hpp"

namespace table {

using platform::Numbers;

void TableHud::setCanvasText(const char* child, const std::string& text) {
  scene_.find(TableNames::kCanvas)->findChild(child)->findText()->text = text;
}

void TableHud::setIndicator(const char* name, const std::string& picture) {
  scene_.find(name)->sprite()->setAsset(picture);
}

void TableHud::setScore(int x) {
  setCanvasText(TableNames::kTextScore, "Score " + Numbers::formatInt(x));
  // Only a strictly higher score is stored; one that equals the best writes nothing. The mode is
  // read from the preferences at each call.
  if (prefs_.getString(PlayPrefs::kMode) == PlayPrefs::kPractice && x > prefs_.getInt(PlayPrefs::kHighScore)) {
    prefs_.setInt(PlayPrefs::kHighScore, x);
    showHighScore();
  }
}

void TableHud::setStars(int x) { setCanvasText(TableNames::kTextStars, Numbers::formatInt(x)); }

void TableHud::setLevel(const std::optional<std::string>& label) {
  platform::GameObject* text = scene_.find(TableNames::kCanvas)->findChild(TableNames::kTextLevel);
  if (label) text->findText()->text = *label;
}

void TableHud::showHighScore() {
  setCanvasText(TableNames::kTextHighScore, "High Score " + Numbers::formatInt(prefs_.getInt(PlayPrefs::kHighScore)));
}

void TableHud::clearIndicators() {
  setIndicator(TableNames::kRedHit, pictures_.greyBall);
  setIndicator(TableNames::kYellowHit, pictures_.greyBall);
  // The order matches kStars, as each star has an idle picture of its own.
  const std::string* idle[] = {&pictures_.sTwo, &pictures_.sThree, &pictures_.sFour, &pictures_.sEight};
  for (int i = 0; i < 4; ++i) setIndicator(TableNames::kStars[i], *idle[i]);
}

// Only lights, never dims, so repeated calls during a shot are harmless, but the last shot's
// lights stay until clearIndicators runs.
void TableHud::lightIndicators(const Shot& shot) {
  if (shot.hits(Touch::Red) > 0) setIndicator(TableNames::kRedHit, pictures_.rBall);
  if (shot.hits(Touch::Yellow) > 0) setIndicator(TableNames::kYellowHit, pictures_.yBall);
  if (!shot.carom()) return;
  // Five cushions light all four stars; a carom with none lights no star.
  for (int star = 0; star < 4 && star < shot.cushionsBeforeCarom; ++star)
    setIndicator(TableNames::kStars[star], pictures_.sYellow);
}

// Repaints all four stars, so no clearing is needed first: a count of 2 lights the first two and
// sets the others idle.
void TableHud::displayStars(int n) {
  if (n < 0 || n > ShotRating::kMostStars) return;
  const std::string* idle[] = {&pictures_.sTwo, &pictures_.sThree, &pictures_.sFour, &pictures_.sEight};
  for (int i = 0; i < 4; ++i) setIndicator(TableNames::kStars[i], i < n ? pictures_.sYellow : *idle[i]);
}

// Leaves the stars as they are; displayStars paints those.
void TableHud::greyHits() {
  setIndicator(TableNames::kRedHit, pictures_.greyBall);
  setIndicator(TableNames::kYellowHit, pictures_.greyBall);
}

void TableHud::onShotRated(const Shot&, const ShotRating& rating) {
  if (prefs_.getString(PlayPrefs::kMode) != PlayPrefs::kPractice) return;
  // The total grows before it is shown, so the high score is tested against the running sum: 40
  // and then 30 points test 70, not 30.
  score += rating.points;
  stars += rating.stars;
  setScore(score);
  setStars(stars);
}

}  // namespace table
