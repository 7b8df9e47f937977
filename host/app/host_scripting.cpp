/*
 * Answers how many elements of a class, such as stories, lines or paragraphs, a script reference
 * contains. countElements starts at the application and lets Narrow apply the steps of the
 * reference one by one to a Scope, then counts within the scope that results. Text is counted from
 * the model's stories and from the composed lines of their boxes. No value means that the
 * reference or the class does not fit, while 0 means that it fits and nothing is there.
 */
#include "host/app/host_scripting.h"

#include <algorithm>

#include "host/app/host_app.h"
#include "host/groups/current_story.h"
#include "host/model/model.h"

namespace host {

namespace {

using platform::cocoa::ScriptObject;

// What a reference designates, narrowed step by step from the application.
struct Scope {
  // The kind decides which fields count: project for kProject, project and layout for kLayout,
  // stories for kStories, box for kBox and kSelection.
  enum class Kind { kApplication, kProject, kLayout, kStories, kBox, kSelection, kNone };
  Kind kind = Kind::kApplication;
  model::ProjectId project = model::kNoProject;
  model::DocValue layout = model::kNoLayout;
  std::vector<model::StoryId> stories;
  model::BoxId box = model::kNoBox;
};

Scope None() {
  Scope s;
  s.kind = Scope::Kind::kNone;
  return s;
}

bool IsProjectClass(const std::string& c) { return c == "project" || c == "document"; }
bool IsBoxClass(const std::string& c) { return c == "box" || c == "text box"; }

// The stories whose text lies in the layout (or in any layout of the project).
std::vector<model::StoryId> StoriesIn(const model::Model& m, model::ProjectId project, model::DocValue layout) {
  // kNoLayout switches the layout filter off. The model's order is kept, so a story index refers
  // to a position in this filtered list.
  std::vector<model::StoryId> out;
  for (model::StoryId id : m.StoriesOfProject(project)) {
    const model::Story* s = m.FindStory(id);
    if (s != nullptr && (layout == model::kNoLayout || s->layout == layout)) out.push_back(id);
  }
  return out;
}

// The layout a box-level step without a layout of its own refers to: the scope's, else the current one.
model::DocValue LayoutOf(const model::Model& m, const Scope& scope) {
  if (scope.kind == Scope::Kind::kLayout) return scope.layout;
  if (scope.kind == Scope::Kind::kProject) {
    const model::Layout* current = m.CurrentLayout();
    // The current layout counts only if it lies in the scope's project. The current box of a
    // project other than the current layout's therefore designates nothing, rather than a box of
    // the wrong project.
    return current != nullptr && current->project == scope.project ? current->value : model::kNoLayout;
  }
  return m.current_layout();
}

Scope Narrow(const model::Model& m, const Scope& scope, const ScriptObject& step) {
  Scope next;
  const std::string& c = step.className;
  if (IsProjectClass(c) && scope.kind == Scope::Kind::kApplication) {
    // Project 1 is the frontmost: the current one; the others follow in opening order.
    std::vector<model::ProjectId> ids = m.ProjectIds();
    const auto current = std::find(ids.begin(), ids.end(), m.current_project());
    // Moves the current project to the front and keeps the order of the rest: with ids 3, 5, 8, 9
    // and 8 current, the list becomes 8, 3, 5, 9 and index 1 gives 8.
    if (current != ids.end()) std::rotate(ids.begin(), current, current + 1);
    next.kind = Scope::Kind::kProject;
    if (step.form == ScriptObject::Form::Current) {
      next.project = m.current_project();
    } else if (step.form == ScriptObject::Form::Index && step.index <= static_cast<int64_t>(ids.size())) {
      next.project = ids[static_cast<std::size_t>(step.index - 1)];
    } else {
      next.kind = Scope::Kind::kNone;
    }
    if (m.FindProject(next.project) == nullptr) next.kind = Scope::Kind::kNone;
    return next;
  }
  if (c == "layout space" && scope.kind == Scope::Kind::kProject) {
    const model::Project* project = m.FindProject(scope.project);
    next.kind = Scope::Kind::kLayout;
    next.project = scope.project;
    if (step.form == ScriptObject::Form::Current) {
      next.layout = LayoutOf(m, scope);
    } else if (step.form == ScriptObject::Form::Index && project != nullptr &&
               step.index <= static_cast<int64_t>(project->layouts.size())) {
      next.layout = project->layouts[static_cast<std::size_t>(step.index - 1)];
    }
    // An index past the end or an unsupported form has left next.layout at kNoLayout; this lookup
    // is what turns that into kNone.
    if (m.FindLayout(next.layout) == nullptr) next.kind = Scope::Kind::kNone;
    return next;
  }
  if (c == "story" && (scope.kind == Scope::Kind::kProject || scope.kind == Scope::Kind::kLayout)) {
    next.kind = Scope::Kind::kStories;
    next.stories = StoriesIn(m, scope.project,
                             scope.kind == Scope::Kind::kLayout ? scope.layout : model::kNoLayout);
    if (step.form == ScriptObject::Form::Index) {
      if (step.index > static_cast<int64_t>(next.stories.size())) return None();
      next.stories = {next.stories[static_cast<std::size_t>(step.index - 1)]};
    } else if (step.form != ScriptObject::Form::Every) {
      next.kind = Scope::Kind::kNone;
    }
    return next;
  }
  // A box has one story at most, so 1 is the only index accepted. The scope becomes the whole
  // story, including text that lies in its other boxes, whereas counting in the box itself covers
  // just that box's part.
  if (c == "story" && scope.kind == Scope::Kind::kBox && step.form == ScriptObject::Form::Index && step.index == 1) {
    const model::Story* s = m.StoryOf(scope.box);
    if (s == nullptr) return None();
    next.kind = Scope::Kind::kStories;
    next.stories = {s->id};
    return next;
  }
  if ((IsBoxClass(c) || c == "selection") && step.form == ScriptObject::Form::Current &&
      scope.kind != Scope::Kind::kStories && scope.kind != Scope::Kind::kBox && scope.kind != Scope::Kind::kNone) {
    const model::DocValue layout = LayoutOf(m, scope);
    next.box = layout != model::kNoLayout ? m.CurrentItem(layout) : model::kNoBox;
    next.kind = c == "selection" ? Scope::Kind::kSelection : Scope::Kind::kBox;
    // What can be counted in a box or selection is text, so a current item without a story fails
    // here.
    if (m.StoryOf(next.box) == nullptr) next.kind = Scope::Kind::kNone;
    return next;
  }
  return None();
}

bool IsParagraphEnd(char16_t c) { return c == 13 || c == 3; }

// Paragraphs of [start, end): one for the first visible character, and one for every visible character that follows
// a visible paragraph end; hidden text is passed over.
int64_t Paragraphs(const model::Story& s, int32_t start, int32_t end) {
  int64_t n = 0;
  // Starting as if after a paragraph end makes the first visible character open a paragraph. With
  // "ab", 13, "cd" the count is 2; with "ab", 13 alone it stays 1, as nothing visible follows the
  // end. An empty range gives 0.
  char16_t previous = 13;
  for (int32_t i = std::max(start, 0); i < std::min(end, s.length()); ++i) {
    if (s.HiddenAt(i)) continue;
    if (IsParagraphEnd(previous)) ++n;
    previous = s.text[static_cast<std::size_t>(i)];
  }
  return n;
}

// Composed lines of the story's boxes that hold part of [start, end), or the line of a caret.
int64_t LinesTouching(const model::Story& s, int32_t start, int32_t end) {
  int64_t n = 0;
  for (model::BoxId box : s.boxes) {
    const compose::BoxLines* lines = ComposedLinesOf(box);
    if (lines == nullptr) continue;
    for (const compose::Line& line : lines->lines) {
      const int32_t lineEnd = line.start + line.length;
      // For a line from 10 to 15, a caret at 15 belongs to the next line unless 15 is also the end
      // of the box, where no next line would take it. A range is half-open, so a selection from 5
      // to 10 or from 15 to 20 does not touch that line.
      const bool touches = start == end ? (start >= line.start && (start < lineEnd || lineEnd == lines->end))
                                        : (line.start < end && lineEnd > start);
      if (touches) ++n;
      // A caret stands in one line only. Without this return, a caret where one box ends and the
      // next begins would be counted in both.
      if (start == end && touches) return n;
    }
  }
  return n;
}

int64_t StoryLines(const model::Story& s) {
  int64_t n = 0;
  for (model::BoxId box : s.boxes) {
    if (const compose::BoxLines* lines = ComposedLinesOf(box)) n += static_cast<int64_t>(lines->lines.size());
  }
  return n;
}

}  // namespace

std::optional<int64_t> HostScripting::countElements(const std::string& elementClass,
                                                    const std::vector<ScriptObject>& container) {
  const model::Model& m = app_.model();
  Scope scope;
  // The container lists the innermost step first, so it is walked backwards: story, layout space,
  // project is applied as project, layout space, story. An empty container leaves the scope at the
  // application.
  for (auto step = container.rbegin(); step != container.rend(); ++step) {
    scope = Narrow(m, scope, *step);
    if (scope.kind == Scope::Kind::kNone) return std::nullopt;
  }
  switch (scope.kind) {
    case Scope::Kind::kApplication:
      if (IsProjectClass(elementClass)) return static_cast<int64_t>(m.ProjectIds().size());
      return std::nullopt;
    case Scope::Kind::kProject:
    case Scope::Kind::kLayout: {
      if (elementClass == "layout space" && scope.kind == Scope::Kind::kProject) {
        const model::Project* p = m.FindProject(scope.project);
        return p != nullptr ? static_cast<int64_t>(p->layouts.size()) : 0;
      }
      if (elementClass == "story") {
        return static_cast<int64_t>(
            StoriesIn(m, scope.project, scope.kind == Scope::Kind::kLayout ? scope.layout : model::kNoLayout).size());
      }
      return std::nullopt;
    }
    case Scope::Kind::kStories: {
      if (elementClass != "line" && elementClass != "paragraph") return std::nullopt;
      int64_t n = 0;
      for (model::StoryId id : scope.stories) {
        const model::Story* s = m.FindStory(id);
        if (s == nullptr) continue;
        n += elementClass == "line" ? StoryLines(*s) : Paragraphs(*s, 0, s->length());
      }
      return n;
    }
    case Scope::Kind::kBox: {
      const model::Story* s = m.StoryOf(scope.box);
      const compose::BoxLines* lines = ComposedLinesOf(scope.box);
      // A box that has no composed lines gives no value, even for paragraphs, because its text
      // range comes from them; StoryLines simply adds nothing for such a box.
      if (s == nullptr || lines == nullptr) return std::nullopt;
      if (elementClass == "line") return static_cast<int64_t>(lines->lines.size());
      // A paragraph that runs on from one box into the next counts once in each, so the counts of
      // a story's boxes can add up to more than the count of the story.
      if (elementClass == "paragraph") return Paragraphs(*s, lines->first, lines->end);
      return std::nullopt;
    }
    case Scope::Kind::kSelection: {
      const model::Story* s = m.StoryOf(scope.box);
      if (s == nullptr) return std::nullopt;
      if (elementClass == "line") return LinesTouching(*s, s->sel_start, s->sel_end);
      // A caret is an empty range, so it gives 0 paragraphs although LinesTouching can find it a
      // line.
      if (elementClass == "paragraph") return Paragraphs(*s, s->sel_start, s->sel_end);
      return std::nullopt;
    }
    case Scope::Kind::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace host
