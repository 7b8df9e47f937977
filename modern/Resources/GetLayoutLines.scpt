-- The composed lines and the paragraphs of every story of the current layout, as "LINES" return "PARAGRAPHS".
tell application "QuarkXPress"
	tell current layout space of project 1
		set lineCount to count of lines of every story
		set paragraphCount to count of paragraphs of every story
	end tell
end tell
return (lineCount as text) & return & (paragraphCount as text)
