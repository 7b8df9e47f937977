-- The composed lines and the paragraphs of every story of the current project, as "LINES" return "PARAGRAPHS".
tell application "QuarkXPress"
	tell project 1
		set lineCount to count of lines of every story
		set paragraphCount to count of paragraphs of every story
	end tell
end tell
return (lineCount as text) & return & (paragraphCount as text)
