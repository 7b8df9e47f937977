-- The composed lines of the text selection, of the current box and of its whole story, separated by returns.
tell application "QuarkXPress"
	tell current layout space of project 1
		set selectionLines to count of lines of selection
		set boxLines to count of lines of current box
		set storyLines to count of lines of story 1 of current box
	end tell
end tell
return (selectionLines as text) & return & (boxLines as text) & return & (storyLines as text)
