local s = string.rep('a', 100000) s:match('a-a-a-b')
