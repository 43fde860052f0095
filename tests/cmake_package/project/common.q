const GREETING = 'hello'
